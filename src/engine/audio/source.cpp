/*
 * Turns component calls into operations on one mixer voice, remembered by its id in m_voice, where
 * 0 means none was started. Volume and loop are stored here, handed over when a voice starts and
 * forwarded on later changes. The id is kept after a clip runs out, so the state queries ask the
 * mixer.
 */
#include "engine/audio/source.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/world.h"

namespace eng::audio {

void AudioSource::set_loop(bool loop) {
    m_loop = loop;
    if (m_voice) Mixer::get().set_loop(m_voice, loop);
}

void AudioSource::set_volume(float v) {
    // std::clamp would pass NaN through, so non-finite values are caught first; infinity therefore
    // gives 0, not full volume.
    m_volume = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
    if (m_voice) Mixer::get().set_volume(m_voice, m_volume);
}

void AudioSource::play() {
    if (!clip) return;
    if (!is_active_and_enabled()) {
        log::error("Can not play a disabled audio source: " + game_object().path());
        return;
    }
    if (World::exists()) world().service<AudioSystem>(); // keeps the silent clock running
    Mixer& m = Mixer::get();
    // Once m_voice is overwritten nothing here could stop the old voice, so it ends first.
    if (m_voice) m.stop(m_voice);
    m_voice = m.play(clip, m_volume, m_loop);
}

void AudioSource::stop() {
    if (m_voice) Mixer::get().stop(m_voice);
    m_voice = 0;
}

void AudioSource::pause() {
    if (m_voice) Mixer::get().set_paused(m_voice, true);
}

void AudioSource::unpause() {
    if (m_voice) Mixer::get().set_paused(m_voice, false);
}

bool AudioSource::is_playing() const {
    return m_voice && Mixer::get().exists(m_voice) && !Mixer::get().is_paused(m_voice);
}

bool AudioSource::is_paused() const {
    return m_voice && Mixer::get().is_paused(m_voice);
}

double AudioSource::time() const {
    return m_voice ? Mixer::get().time_of(m_voice) : 0.0;
}

void AudioSource::set_time(double seconds) {
    if (m_voice) Mixer::get().seek(m_voice, seconds);
}

void AudioSource::on_enable() {
    if (play_on_awake && clip) play();
}

void AudioSource::on_disable() {
    stop();
}

AudioSource::~AudioSource() {
    if (m_voice) Mixer::get().stop(m_voice);
}

void AudioSystem::late() {
    Mixer::get().pump(world().time().unscaled_delta_time);
}

} // namespace eng::audio
