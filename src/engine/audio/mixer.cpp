/*
 * Plays clips as voices, resampled and summed into one mono signal that is copied to every output
 * channel. A device backend pulls samples through mix(), while SilentBackend turns pumped time
 * into frame counts for advance(), so voices progress and end without sound too. One mutex guards
 * the voices, rate, master volume and backend pointer, but backends are started, stopped and
 * pumped outside it. A voice's position is an integer in units of 1 / (clip rate * output rate)
 * seconds.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace eng::audio {

namespace {
constexpr size_t recent_max = 32;
float unit(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}
} // namespace

// ---- SilentBackend

int SilentBackend::start(Mixer& mixer, int sample_rate) {
    m_mixer = &mixer;
    m_rate = sample_rate;
    m_carry = 0.0;
    return sample_rate;
}

void SilentBackend::pump(float dt) {
    if (!m_mixer || !(dt > 0) || !std::isfinite(dt)) return;
    // Fractions of a frame are carried over: 0.01 s at 22050 Hz is 220.5 frames, so two calls
    // advance 220 and then 221.
    m_carry += static_cast<double>(dt) * m_rate;
    double whole = std::floor(m_carry + 1e-6); // 1/60 s at 48 kHz is 800 frames, not 799.99
    m_carry -= whole;
    // The tolerance above can round up past the real sum and leave a remainder just below zero.
    if (m_carry < 0) m_carry = 0;
    m_mixer->advance(static_cast<int>(whole));
}

// ---- Mixer

Mixer& Mixer::get() {
    static Mixer mixer;
    return mixer;
}

Mixer::Mixer() {
    m_backend = std::make_unique<SilentBackend>();
    m_backend->start(*this, m_rate);
}

Mixer::~Mixer() {
    // Taken out under the lock but stopped after its release, as a device thread inside mix()
    // needs the lock to finish.
    std::unique_ptr<Backend> old;
    {
        std::lock_guard lock(m_mutex);
        old = std::move(m_backend);
    }
    if (old) old->stop();
}

void Mixer::set_backend(std::unique_ptr<Backend> backend, int sample_rate) {
    if (sample_rate < 8000 || sample_rate > 192000) sample_rate = default_rate;
    std::unique_ptr<Backend> old;
    {
        std::lock_guard lock(m_mutex);
        old = std::move(m_backend);
    }
    // Stopped and started without the lock: a device thread may be waiting in mix().
    if (old) old->stop();
    int rate = 0;
    if (backend) {
        rate = backend->start(*this, sample_rate);
        if (rate <= 0) {
            log::error(std::string("Audio: could not open the ") + backend->name() +
                       " output; sound stays silent");
            backend.reset();
        }
    }
    if (!backend) {
        backend = std::make_unique<SilentBackend>();
        rate = backend->start(*this, sample_rate);
    }
    std::lock_guard lock(m_mutex);
    // Positions depend on the output rate, so they are converted. Dividing first drops the
    // fraction of a clip sample: 100000 at 48000 Hz is sample 2, which becomes 88200 at 44100 Hz.
    // The sample index is unchanged and so stays inside the clip.
    if (rate != m_rate)
        for (Voice& v : m_voices)
            v.pos = v.pos / static_cast<uint64_t>(m_rate) * static_cast<uint64_t>(rate);
    m_rate = rate;
    m_backend = std::move(backend);
}

std::string Mixer::backend_name() const {
    std::lock_guard lock(m_mutex);
    return m_backend ? m_backend->name() : "none";
}

int Mixer::sample_rate() const {
    std::lock_guard lock(m_mutex);
    return m_rate;
}

void Mixer::pump(float unscaled_dt) {
    Backend* b;
    {
        // Released before the call because SilentBackend::pump() ends in advance(), which takes
        // the same lock.
        std::lock_guard lock(m_mutex);
        b = m_backend.get();
    }
    // Backends are replaced only on the main thread, which is this one.
    if (b) b->pump(unscaled_dt);
}

void Mixer::set_master_volume(float v) {
    std::lock_guard lock(m_mutex);
    m_master = unit(v);
}

float Mixer::master_volume() const {
    std::lock_guard lock(m_mutex);
    return m_master;
}

void Mixer::mix(float* out, int frames, int channels) {
    if (!out || frames <= 0 || channels <= 0) return;
    std::lock_guard lock(m_mutex);
    run(out, frames, channels);
}

void Mixer::advance(int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(m_mutex);
    const uint64_t rate = static_cast<uint64_t>(m_rate);
    // Pausing, ending and looping must follow the same rules as in run(), or voices would behave
    // differently without a device.
    std::erase_if(m_voices, [&](Voice& v) {
        if (v.paused) return false;
        uint64_t end = v.clip->sample_count() * rate;
        if (end == 0) return true;
        v.pos += static_cast<uint64_t>(frames) * static_cast<uint64_t>(v.clip->sample_rate());
        if (v.pos < end) return false;
        if (!v.loop) return true;
        // A remainder, because one long step may cover several passes of a short clip.
        v.pos %= end;
        return false;
    });
}

// The caller must hold m_mutex, as mix() does.
void Mixer::run(float* out, int frames, int channels) {
    std::fill(out, out + static_cast<size_t>(frames) * channels, 0.f);
    const uint64_t rate = static_cast<uint64_t>(m_rate);
    std::erase_if(m_voices, [&](Voice& v) {
        if (v.paused) return false;
        const auto& s = v.clip->samples();
        const size_t n = s.size();
        const uint64_t end = n * rate;
        if (end == 0) return true;
        // Each output frame moves the position by the clip rate: a 22050 Hz clip at 44100 Hz
        // output advances half a sample, and frac blends the two neighbours.
        const uint64_t step = static_cast<uint64_t>(v.clip->sample_rate());
        for (int i = 0; i < frames; ++i) {
            size_t idx = static_cast<size_t>(v.pos / rate);
            float frac = static_cast<float>(v.pos % rate) / static_cast<float>(rate);
            float a = s[idx];
            float b = idx + 1 < n ? s[idx + 1] : (v.loop ? s[0] : 0.f);
            out[static_cast<size_t>(i) * channels] += (a + (b - a) * frac) * v.volume;
            v.pos += step;
            if (v.pos >= end) {
                if (!v.loop) return true;
                v.pos %= end;
            }
        }
        return false;
    });
    // The voices were summed in the first channel only. Clipping comes after the master volume, so
    // two voices at 0.8 with a master of 0.5 give 0.8, not a clipped 0.5.
    for (int i = 0; i < frames; ++i) {
        float m = std::clamp(out[static_cast<size_t>(i) * channels] * m_master, -1.f, 1.f);
        for (int c = 0; c < channels; ++c)
            out[static_cast<size_t>(i) * channels + c] = m;
    }
}

// Call with m_mutex held and use the pointer only under that lock, since adding or erasing voices
// can move them.
Mixer::Voice* Mixer::find(VoiceId id) {
    for (Voice& v : m_voices)
        if (v.id == id) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId id) const {
    return const_cast<Mixer*>(this)->find(id);
}

uint64_t Mixer::to_pos(const AudioClip& c, double seconds) const {
    uint64_t end = c.sample_count() * static_cast<uint64_t>(m_rate);
    if (!(seconds > 0) || end == 0) return 0;
    double p = std::round(seconds * c.sample_rate() * m_rate);
    // A time past the end lands one unit before it, because run() indexes samples by position and
    // needs it below end.
    return p >= static_cast<double>(end) ? end - 1 : static_cast<uint64_t>(p);
}

VoiceId Mixer::play(ClipPtr clip, float volume, bool loop, double start_seconds) {
    if (!clip) return 0;
    std::lock_guard lock(m_mutex);
    // Id 0 stands for no voice: a null clip returns it and exists() rejects it.
    VoiceId id = ++m_next;
    m_voices.push_back(Voice{id, clip, to_pos(*clip, start_seconds), unit(volume), loop, false});
    m_recent.push_back(clip->name());
    if (m_recent.size() > recent_max) m_recent.erase(m_recent.begin());
    return id;
}

void Mixer::stop(VoiceId id) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_voices, [id](const Voice& v) { return v.id == id; });
}

void Mixer::set_paused(VoiceId id, bool paused) {
    std::lock_guard lock(m_mutex);
    // A paused voice is skipped by run() and advance(), so it keeps its position and still exists
    // until stopped.
    if (Voice* v = find(id)) v->paused = paused;
}

void Mixer::set_volume(VoiceId id, float volume) {
    std::lock_guard lock(m_mutex);
    if (Voice* v = find(id)) v->volume = unit(volume);
}

void Mixer::set_loop(VoiceId id, bool loop) {
    std::lock_guard lock(m_mutex);
    // Turning it off lets the current pass play out, after which the voice is removed.
    if (Voice* v = find(id)) v->loop = loop;
}

void Mixer::seek(VoiceId id, double seconds) {
    std::lock_guard lock(m_mutex);
    if (Voice* v = find(id)) v->pos = to_pos(*v->clip, seconds);
}

bool Mixer::exists(VoiceId id) const {
    std::lock_guard lock(m_mutex);
    return id != 0 && find(id) != nullptr;
}

bool Mixer::is_paused(VoiceId id) const {
    std::lock_guard lock(m_mutex);
    const Voice* v = find(id);
    return v && v->paused;
}

double Mixer::time_of(VoiceId id) const {
    std::lock_guard lock(m_mutex);
    const Voice* v = find(id);
    if (!v) return 0.0;
    // Dividing by both rates gives seconds; for a loop this is the time within the current pass.
    return static_cast<double>(v->pos) / m_rate / v->clip->sample_rate();
}

std::vector<VoiceInfo> Mixer::voices() const {
    std::lock_guard lock(m_mutex);
    std::vector<VoiceInfo> out;
    for (const Voice& v : m_voices)
        out.push_back({v.id, v.clip->name(), static_cast<double>(v.pos) / m_rate / v.clip->sample_rate(),
                       v.volume, v.loop, v.paused});
    return out;
}

std::vector<std::string> Mixer::recent_starts() const {
    std::lock_guard lock(m_mutex);
    return m_recent;
}

void Mixer::stop_all() {
    std::lock_guard lock(m_mutex);
    // m_next is kept, so ids from before do not match voices started later.
    m_voices.clear();
}

} // namespace eng::audio
