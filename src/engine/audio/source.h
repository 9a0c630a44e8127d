// A component that plays one clip at a time through the mixer. Sound does not
// follow the time scale (music keeps playing during a pause). Playing needs
// the source to be active and enabled; deactivating or disabling it stops it.
#pragma once
#include "engine/audio/clip.h"
#include "engine/audio/mixer.h"
#include "engine/object.h"
#include "engine/system.h"

namespace eng::audio {

class AudioSource : public Component {
  public:
    ClipPtr clip;
    bool play_on_awake = true; // plays each time the source is activated (with a clip)

    bool loop() const { return m_loop; }
    void set_loop(bool loop);
    float volume() const { return m_volume; }
    void set_volume(float v); // clamped 0..1, takes effect at once

    void play(); // from the start
    void stop();
    void pause();
    void unpause();
    // True from play() until stop(), pause(), or a non-looping clip's end by
    // the mixer's clock.
    bool is_playing() const;
    bool is_paused() const;
    double time() const; // seconds into the clip
    void set_time(double seconds);

    void on_enable() override;
    void on_disable() override;
    ~AudioSource() override;

  private:
    VoiceId m_voice = 0;
    float m_volume = 1.f;
    bool m_loop = false;
};

// Advances the silent backend's clock in the late pass; created by the
// first source that is enabled.
class AudioSystem : public System {
  public:
    int order() const override { return 100; }
    void late() override;
};

} // namespace eng::audio
