// Level 2's walk-in trigger on the forecourt: the player's first entry sends
// the level's next car; the trigger then switches itself off.
#pragma once
#include "engine/object.h"

namespace game {

class Level_1;

class spanerTrigger : public eng::Component {
  public:
    bool go = false; // already fired
    eng::Ref<Level_1> level_1;

    void on_trigger_enter(eng::Collider& other) override;
};

} // namespace game
