// Audio clips: mono float samples with a sample rate. The game has no sound
// files, so clips are synthesized (tones, sweeps, noise bursts, jingles).
// A clip never changes after it is made, so the mixer thread may read it.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng::audio {

class AudioClip;
using ClipPtr = std::shared_ptr<const AudioClip>;

enum class Wave { Sine, Square, Triangle, Saw };

struct Note {
    float frequency; // Hz; 0 is a rest
    float seconds;
};

class AudioClip {
  public:
    static constexpr int default_rate = 22050;

    AudioClip(std::string name, int sample_rate, std::vector<float> samples);

    const std::string& name() const { return m_name; }
    int sample_rate() const { return m_rate; }
    const std::vector<float>& samples() const { return m_samples; }
    size_t sample_count() const { return m_samples.size(); }
    double length() const; // seconds

    static ClipPtr make(std::string name, int sample_rate, std::vector<float> samples);
    // Synthesized clips; volume is the peak level 0..1. Every clip has short
    // fades at both ends so it starts and stops without clicks.
    static ClipPtr silence(std::string name, float seconds, int rate = default_rate);
    static ClipPtr tone(std::string name, float frequency, float seconds, float volume = 0.5f,
                        Wave wave = Wave::Sine, int rate = default_rate);
    static ClipPtr sweep(std::string name, float from_hz, float to_hz, float seconds, float volume = 0.5f,
                         Wave wave = Wave::Sine, int rate = default_rate);
    // White noise falling off exponentially (decay: seconds to 1/e; 0 = flat).
    static ClipPtr noise(std::string name, float seconds, float volume = 0.5f, float decay = 0.f,
                         unsigned seed = 1, int rate = default_rate);
    // Notes one after another, each with its own soft attack and release.
    static ClipPtr jingle(std::string name, const std::vector<Note>& notes, float volume = 0.5f,
                          Wave wave = Wave::Triangle, int rate = default_rate);

  private:
    std::string m_name;
    int m_rate;
    std::vector<float> m_samples;
};

// Frequency of a note by its MIDI number (69 = A4 = 440 Hz).
float midi_hz(int note);

} // namespace eng::audio
