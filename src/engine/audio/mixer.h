// The process-wide sound mixer and its output backend.
//
// Audio sources (source.h) start voices here; the mixer's clock decides when a
// voice ends. A device backend (SDL, in src/render/sdl_audio.cpp) pulls mixed
// samples from its own thread by calling Mixer::mix; the silent backend, used
// headless and whenever no device opens, instead advances the voices by each
// frame's unscaled time (the audio System calls pump() in its late pass), so
// positions and ends behave the same without a device. All calls are
// thread-safe (one mutex; mix holds it while it renders).
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/clip.h"

namespace eng::audio {

class Mixer;

class Backend {
  public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;
    // Opens the output at (about) `sample_rate`; returns the rate in use, or 0
    // when it cannot open (the mixer then logs and falls back to silence).
    virtual int start(Mixer& mixer, int sample_rate) = 0;
    virtual void stop() = 0;
    // Once per frame on the main thread with the frame's unscaled time.
    // Device backends ignore it (their thread calls Mixer::mix).
    virtual void pump(float /*unscaled_dt*/) {}
};

// Keeps time without a device: each pump advances the mixer by dt.
class SilentBackend : public Backend {
  public:
    const char* name() const override { return "silent"; }
    int start(Mixer& mixer, int sample_rate) override;
    void stop() override { m_mixer = nullptr; }
    void pump(float unscaled_dt) override;

  private:
    Mixer* m_mixer = nullptr;
    int m_rate = 0;
    double m_carry = 0.0;
};

using VoiceId = uint64_t;

struct VoiceInfo {
    VoiceId id = 0;
    std::string clip;
    double time = 0.0; // seconds into the clip
    float volume = 1.f;
    bool loop = false;
    bool paused = false;
};

class Mixer {
  public:
    static constexpr int default_rate = 48000;
    static Mixer& get();

    // Replaces the backend (nullptr: silent). Playing voices carry on.
    void set_backend(std::unique_ptr<Backend> backend, int sample_rate = default_rate);
    std::string backend_name() const;
    int sample_rate() const;
    void pump(float unscaled_dt); // forwards to the backend (main thread)

    void set_master_volume(float v); // clamped 0..1
    float master_volume() const;

    // Called by backends, from any thread: writes `frames` frames of
    // `channels` interleaved samples (the mono mix copied to each channel)
    // and advances the voices.
    void mix(float* out, int frames, int channels = 1);
    // Advances the voices by `frames` without rendering (silent backend).
    void advance(int frames);

    // ---- voices (used by AudioSource)
    VoiceId play(ClipPtr clip, float volume, bool loop, double start_seconds = 0.0);
    void stop(VoiceId id);
    void set_paused(VoiceId id, bool paused);
    void set_volume(VoiceId id, float volume);
    void set_loop(VoiceId id, bool loop);
    void seek(VoiceId id, double seconds);
    // False once the voice has ended (a non-looping clip ran out) or was stopped.
    bool exists(VoiceId id) const;
    bool is_paused(VoiceId id) const;
    double time_of(VoiceId id) const; // 0 when gone

    // What is playing now, and the names of the last clips started (oldest
    // first), for the console and tests.
    std::vector<VoiceInfo> voices() const;
    std::vector<std::string> recent_starts() const;
    void stop_all();

    ~Mixer();

  private:
    Mixer();
    struct Voice {
        VoiceId id;
        ClipPtr clip;
        // Position in clip samples times the mixer rate: exact integer steps
        // of the clip's rate per output frame, so ends fall on exact frames.
        uint64_t pos;
        float volume;
        bool loop;
        bool paused;
    };
    void run(float* out, int frames, int channels);
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    uint64_t to_pos(const AudioClip& c, double seconds) const;

    mutable std::mutex m_mutex;
    std::unique_ptr<Backend> m_backend;
    int m_rate = default_rate;
    float m_master = 1.f;
    std::vector<Voice> m_voices;
    VoiceId m_next = 0;
    std::vector<std::string> m_recent;
};

} // namespace eng::audio
