/*
 * Synthesizes short mono clips as float samples and hands them out as shared constant objects.
 * Apart from silence, each generator fills a buffer from wave_at or a noise source, fades its ends
 * and passes it to make, whose constructor checks rate and samples once more. Unusable rates,
 * lengths and volumes are replaced rather than reported, so the result may be an empty or silent
 * clip.
 */
#include "engine/audio/clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::audio {

namespace {

// Also keeps the rate above zero, which length() and the generators divide by.
int sane_rate(int rate) {
    return rate >= 1000 && rate <= 192000 ? rate : AudioClip::default_rate;
}
// Rounds to the nearest frame: 0.5 s at 22050 Hz gives 11025. NaN, infinite, zero or negative
// lengths give 0.
size_t frames_for(float seconds, int rate) {
    return std::isfinite(seconds) && seconds > 0 ? static_cast<size_t>(std::lround(seconds * rate)) : 0;
}
float sane_volume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}

// One period of the wave at phase 0..1.
float wave_at(Wave w, double phase) {
    // Keeps only the fraction, since callers let the phase grow without wrapping: 3.25 becomes
    // 0.25.
    phase -= std::floor(phase);
    switch (w) {
    case Wave::Sine:
        return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    case Wave::Square:
        return phase < 0.5 ? 1.f : -1.f;
    case Wave::Triangle:
        return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case Wave::Saw:
        return static_cast<float>(2.0 * phase - 1.0);
    }
    return 0.f;
}

// Short linear fades at both ends (5 ms, at most a quarter of the clip) against clicks.
void fade_ends(std::vector<float>& s, size_t begin, size_t end, int rate) {
    size_t n = end - begin;
    // At 22050 Hz this is 110 frames. The quarter limit keeps the two fades apart; below 4 frames
    // there is no fade, so the division in the loop is never by zero.
    size_t fade = std::min<size_t>(static_cast<size_t>(rate / 200), n / 4);
    for (size_t i = 0; i < fade; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(fade);
        s[begin + i] *= g;
        s[end - 1 - i] *= g;
    }
}

} // namespace

AudioClip::AudioClip(std::string name, int sample_rate, std::vector<float> samples)
    : m_name(std::move(name)), m_rate(sane_rate(sample_rate)), m_samples(std::move(samples)) {
    // One NaN or infinity would spread into the sum of all voices in the mixer.
    for (float& v : m_samples)
        if (!std::isfinite(v)) v = 0.f;
}

double AudioClip::length() const {
    return static_cast<double>(m_samples.size()) / m_rate;
}

ClipPtr AudioClip::make(std::string name, int sample_rate, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), sample_rate, std::move(samples));
}

ClipPtr AudioClip::silence(std::string name, float seconds, int rate) {
    // Done before counting frames so that the count and the stored rate agree.
    rate = sane_rate(rate);
    return make(std::move(name), rate, std::vector<float>(frames_for(seconds, rate), 0.f));
}

ClipPtr AudioClip::tone(std::string name, float frequency, float seconds, float volume, Wave wave, int rate) {
    return sweep(std::move(name), frequency, frequency, seconds, volume, wave, rate);
}

ClipPtr AudioClip::sweep(std::string name, float from_hz, float to_hz, float seconds, float volume, Wave wave,
                         int rate) {
    rate = sane_rate(rate);
    size_t n = frames_for(seconds, rate);
    std::vector<float> s(n);
    float v = sane_volume(volume);
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        // Dividing by n - 1 lets hz reach to_hz at the last sample; a single sample would give 0 /
        // 0.
        double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
        double hz = from_hz + (to_hz - from_hz) * t;
        s[i] = v * wave_at(wave, phase);
        phase += (std::isfinite(hz) ? hz : 0.0) / rate; // integrating frequency keeps the sweep smooth
    }
    fade_ends(s, 0, n, rate);
    return make(std::move(name), rate, std::move(s));
}

ClipPtr AudioClip::noise(std::string name, float seconds, float volume, float decay, unsigned seed,
                         int rate) {
    rate = sane_rate(rate);
    size_t n = frames_for(seconds, rate);
    std::vector<float> s(n);
    float v = sane_volume(volume);
    // Own generator: sound effects must not disturb the game's random sequence.
    uint32_t x = seed ? seed : 1u;
    // A 32-bit xorshift: a zero state would stay zero, which is why seed 0 becomes 1. The scaling
    // maps x to about -1..1.
    for (size_t i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        float white = static_cast<float>(x) / 2147483648.f - 1.f;
        float env = decay > 0 ? std::exp(-static_cast<float>(i) / (decay * rate)) : 1.f;
        s[i] = v * white * env;
    }
    fade_ends(s, 0, n, rate);
    return make(std::move(name), rate, std::move(s));
}

ClipPtr AudioClip::jingle(std::string name, const std::vector<Note>& notes, float volume, Wave wave,
                          int rate) {
    rate = sane_rate(rate);
    std::vector<float> s;
    float v = sane_volume(volume);
    for (const Note& note : notes) {
        // begin is read before the resize, so each note follows the previous one; the new frames
        // are zeros, which is all a rest needs.
        size_t begin = s.size(), n = frames_for(note.seconds, rate);
        s.resize(begin + n, 0.f);
        if (!(note.frequency > 0) || !std::isfinite(note.frequency)) continue; // a rest
        for (size_t i = 0; i < n; ++i) {
            // A plucked shape: quick rise, then a gentle fall to 40 % over the note.
            float t = static_cast<float>(i) / static_cast<float>(n);
            s[begin + i] =
                v * (1.f - 0.6f * t) * wave_at(wave, static_cast<double>(i) * note.frequency / rate);
        }
        fade_ends(s, begin, begin + n, rate);
    }
    return make(std::move(name), rate, std::move(s));
}

// Twelve steps double the frequency: 81 gives 880 Hz, 57 gives 220 Hz.
float midi_hz(int note) {
    return 440.f * std::exp2((note - 69) / 12.f);
}

} // namespace eng::audio
