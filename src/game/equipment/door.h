// A cupboard door. Unlocking shows the key-in-lock view for a while, opens the
// door and reports to the level a second later; closing plays the door, shows
// the key view again (the key leaves the hand meanwhile) and reports.
#pragma once
#include "engine/animation/animator.h"
#include "engine/audio/source.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace game {

class Kabard;

class openCloseDoor : public eng::Component {
  public:
    bool closeOPen = false;             // the door is open
    eng::Ref<eng::anim::Animator> anim; // taken on the first frame
    eng::Ref<eng::GameObject> keyStore; // the key-in-lock view
    eng::Ref<eng::audio::AudioSource> door;
    eng::Ref<Kabard> kaybard; // optional

    bool modeCheck() const;

    void OpenCloseDoor();
    eng::Routine OpenKeyDoor(float wait);
    eng::Routine closeKeyDoor(float wait, float wait2);
    eng::Routine UpdateData();
    void SetKey(bool value);

    void start() override;

  private:
    void trigger(const char* name);
    void play_door();
};

} // namespace game
