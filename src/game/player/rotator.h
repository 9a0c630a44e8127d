// Spins objects (wheels) by fixed angles every frame while `check` is on.
#pragma once
#include <vector>

#include "engine/object.h"

namespace game {

class Rotator : public eng::Component {
  public:
    bool check = false;
    float xAngle = 0.f, yAngle = 0.f, zAngle = 0.f; // degrees per frame
    std::vector<eng::Ref<eng::GameObject>> tire;

    void update() override;
};

} // namespace game
