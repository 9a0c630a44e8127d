// A light in the scene. Directional lights shine along their object's
// forward (+Z) axis; point lights from the object's position up to `range`;
// spot lights along forward within `spot_angle` (full cone, degrees).
// Switch a light on and off with the component's enabled flag.
#pragma once
#include <glm/glm.hpp>

#include "engine/object.h"

namespace eng {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
  public:
    Light() = default;
    explicit Light(LightType type, glm::vec3 colour = glm::vec3(1.f), float intensity = 1.f)
        : type(type), colour(colour), intensity(intensity) {}

    LightType type = LightType::Point;
    glm::vec3 colour{1.f};
    float intensity = 1.f;
    float range = 10.f;
    float spot_angle = 60.f;

    bool lit() const { return intensity > 0.f && is_active_and_enabled(); }
};

} // namespace eng
