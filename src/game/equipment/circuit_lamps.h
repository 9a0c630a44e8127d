// The lamps on one power box's circuit: they come back on (and the box's
// warning lamp turns to the restored colour) once the light restorer has
// filled while aimed at this box's cabinet.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/graphics/light.h"
#include "engine/object.h"

namespace game {

class LightRestorer;

class CircuitLamps : public eng::Component {
  public:
    std::vector<eng::Ref<eng::Light>> lamps;
    eng::Ref<LightRestorer> restorer;
    eng::Ref<eng::GameObject> sparks;
    eng::Ref<eng::GameObject> cabinet;     // the box the restorer must be on
    eng::Ref<eng::GameObject> warningLamp; // its mesh takes restoredColour when restored
    glm::vec4 restoredColour{0.2f, 1.f, 0.3f, 1.f};
    bool restored = false;

    void on_enable() override;
    void late_update() override;
};

} // namespace game
