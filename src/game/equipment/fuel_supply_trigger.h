// The walk-in trigger at the end of level 1's footprint trail to the tanker:
// when the player arrives it hides the trail and, while level 1's secondary
// stage is open, pays for the chosen deal and sends the tanker.
#pragma once
#include "engine/object.h"
#include "engine/physics/collider.h"

namespace game {

class PathVanisher : public eng::Component {
  public:
    // The first trigger created.
    inline static eng::Ref<PathVanisher> Instance;
    eng::Ref<eng::GameObject> Parent; // the guide marks leading here

    void awake() override;
    void on_trigger_enter(eng::Collider& other) override;
};

} // namespace game
