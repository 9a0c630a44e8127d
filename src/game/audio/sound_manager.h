// Music on one dedicated source at the stored music level, and named effects
// on the caller's object or on a temporary object that is removed when its
// clip has played (on scaled time). One instance survives every scene change.
#pragma once
#include <memory>

#include "engine/audio/source.h"
#include "engine/routine.h"
#include "game/audio/sound_name.h"
#include "game/core/singleton.h"

namespace game {

class SoundManager : public SingletonDoNotDestroy<SoundManager> {
  public:
    std::shared_ptr<const SoundData> data;
    eng::Ref<eng::audio::AudioSource> BG;
    bool test = false;

    void PlayBG(SoundName name);
    void PlaySound(SoundName name, eng::GameObject* targetObj = nullptr);
    void SetMusicLevel(float level);
    void SetSoundLevel(float level);
    float GetMusicLevel();
    float GetSoundLevel();

    void awake() override;
    void start() override;

  private:
    float m_music_gain = 1.f; // the playing piece's own loudness
    eng::Routine DestroyObject(eng::Ref<eng::GameObject> obj, float seconds);
};

} // namespace game
