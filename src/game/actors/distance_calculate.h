// Switches its own object off once it comes closer than `distance` to
// `distanceToDeactive`.
#pragma once
#include "engine/object.h"

namespace game {

class DistanceCalculate : public eng::Component {
  public:
    eng::Ref<eng::GameObject> distanceToDeactive;
    float distance = 0.f;

    void update() override;
};

} // namespace game
