/*
 * Synthesises short mono-style sample buffers for the game's sounds from sines, a sawtooth, seeded
 * noise and one-pole filters, with no audio files read. Each public function fills a buffer sample
 * by sample, scales it to its own peak level and wraps it in a clip. Sustained sounds then have
 * their tail folded into their head so they can repeat, while one-shots decay and end on a zero
 * sample. A clip is built on the first call and kept in a function-local static, so later calls
 * return the same one.
 */
#include "content/sound_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace content::sound_shapes {
namespace {

using eng::audio::AudioClip;
using eng::audio::ClipPtr;

constexpr int kRate = AudioClip::default_rate;
constexpr float kTau = 6.2831853f;

// Repeatable white noise in -1..1.
class Noise {
  public:
    explicit Noise(uint32_t seed) : m_state(seed) {}
    // Dropping the low 8 bits leaves 24, which a float holds exactly; dividing by 2^23 gives 0 to
    // just under 2, then the shift centres it on zero.
    float next() {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<float>(m_state >> 8) / 8388608.f - 1.f;
    }

  private:
    uint32_t m_state;
};

// A one-pole low-pass: `a` near 1 keeps only the low end.
struct LowPass {
    // The last output carries over between samples, so each sound needs its own filter, fed in
    // time order.
    float a, y = 0.f;
    float operator()(float x) { return y += (1.f - a) * (x - y); }
};

size_t samples_for(float seconds) {
    return static_cast<size_t>(seconds * static_cast<float>(kRate));
}

float t_of(size_t i) {
    return static_cast<float>(i) / static_cast<float>(kRate);
}

// Scales to a peak of `volume`.
void normalise(std::vector<float>& s, float volume) {
    float peak = 0.f;
    for (float v : s)
        peak = std::max(peak, std::fabs(v));
    // An all-zero buffer is left as it is, since scaling it would divide by zero.
    if (peak > 0.f)
        for (float& v : s)
            v *= volume / peak;
}

// A loop joins its end to its start: the last part is cross-faded into the
// first, so the seam neither clicks nor dips.
std::vector<float> looped(std::vector<float> s, size_t overlap) {
    overlap = std::min(overlap, s.size() / 2);
    const size_t n = s.size() - overlap;
    // At i = 0 the weight g is 0, so the first sample becomes s[n], the one that originally
    // followed the last sample kept. The head then fades back to its own signal.
    for (size_t i = 0; i < overlap; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(overlap);
        s[i] = s[i] * g + s[n + i] * (1.f - g);
    }
    s.resize(n);
    return s;
}

} // namespace

ClipPtr fuel_flow() {
    static const ClipPtr clip = [] {
        Noise noise(11);
        LowPass body{0.985f}, bubble{0.9f};
        std::vector<float> s(samples_for(1.1f));
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = t_of(i);
            // The liquid's rumble, swelling a few times a second like a pour.
            const float rumble = body(noise.next()) * (0.75f + 0.25f * std::sin(kTau * 3.f * t));
            // Bubbles: short bursts of a brighter band.
            const float gate =
                std::pow(std::max(0.f, std::sin(kTau * 7.f * t + std::sin(kTau * 2.f * t))), 6.f);
            // Clamping the sine before the even power matters: negative halves would otherwise
            // come out positive and double the bursts. The power also narrows them, as 0.5 becomes
            // about 0.016.
            s[i] = rumble * 3.f + bubble(noise.next()) * gate;
        }
        normalise(s, 0.3f);
        // Folding 0.1 s of the 1.1 s leaves about 1 s, in which the 2, 3 and 7 Hz modulations all
        // complete whole cycles.
        return AudioClip::make("FuelFlow", kRate, looped(std::move(s), samples_for(0.1f)));
    }();
    return clip;
}

ClipPtr spray_hiss() {
    static const ClipPtr clip = [] {
        Noise noise(23);
        LowPass low{0.6f};
        std::vector<float> s(samples_for(1.1f));
        for (size_t i = 0; i < s.size(); ++i) {
            const float x = noise.next();
            s[i] = (x - low(x)) * (0.9f + 0.1f * std::sin(kTau * 5.f * t_of(i))); // the high end only
        }
        normalise(s, 0.22f);
        return AudioClip::make("SprayHiss", kRate, looped(std::move(s), samples_for(0.1f)));
    }();
    return clip;
}

ClipPtr footstep() {
    static const ClipPtr clip = [] {
        Noise noise(37);
        LowPass scuff{0.8f};
        std::vector<float> s(samples_for(0.14f));
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = t_of(i);
            const float thud = std::sin(kTau * 85.f * t) * std::exp(-t / 0.03f);
            s[i] = thud + scuff(noise.next()) * std::exp(-t / 0.02f) * 1.5f;
        }
        normalise(s, 0.28f);
        // The decay only approaches zero, so the last sample is forced there to end without a
        // step.
        s.back() = 0.f;
        return AudioClip::make("Footstep", kRate, std::move(s));
    }();
    return clip;
}

ClipPtr car_engine() {
    static const ClipPtr clip = [] {
        Noise noise(41);
        LowPass grit{0.95f};
        // Whole cycles of the 50 Hz note and the 12.5 Hz firing pulse in 0.8 s.
        std::vector<float> s(samples_for(0.88f));
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = t_of(i);
            const float phase = std::fmod(50.f * t, 1.f);
            const float saw = 2.f * phase - 1.f;
            const float pulse = 0.6f + 0.4f * std::pow(0.5f + 0.5f * std::sin(kTau * 12.5f * t), 2.f);
            s[i] = (saw * 0.7f + std::sin(kTau * 100.f * t) * 0.3f + grit(noise.next()) * 0.8f) * pulse;
        }
        normalise(s, 0.3f);
        // The 0.08 s overlap leaves 0.8 s: 40 cycles at 50 Hz and 10 pulses at 12.5 Hz. Changing
        // either length can put the seam out of phase.
        return AudioClip::make("CarEngine", kRate, looped(std::move(s), samples_for(0.08f)));
    }();
    return clip;
}

ClipPtr gun_shot() {
    static const ClipPtr clip = [] {
        Noise noise(53);
        LowPass tail{0.97f};
        std::vector<float> s(samples_for(0.6f));
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = t_of(i);
            const float crack = noise.next() * std::exp(-t / 0.008f);
            // Because t also multiplies the falling term, the pitch heard is 70 - 60t Hz: from 70
            // Hz down to 34 Hz at 0.6 s.
            const float boom = std::sin(kTau * (70.f - 30.f * t) * t) * std::exp(-t / 0.09f);
            const float echo = tail(noise.next()) * std::exp(-t / 0.18f) * 4.f;
            s[i] = crack + boom * 0.8f + echo;
        }
        normalise(s, 0.85f);
        s.back() = 0.f;
        return AudioClip::make("GunShot", kRate, std::move(s));
    }();
    return clip;
}

} // namespace content::sound_shapes
