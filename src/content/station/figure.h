// A person drawn from the mesh kit, for customers, passengers and staff:
// legs, a bevelled torso, arms, a head with hair and a soft shadow, about
// 1.75 units tall with the feet at the object's origin, facing +Z. Drawn
// only: the caller adds colliders, agents and behaviour to the object.
//
//   eng::GameObject& c = content::person_figure("Customer", &parent, {2, 0, 5}, {});
//   c.add_component<eng::NavAgent>();
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/object.h"

namespace content {

struct FigureLook {
    glm::vec4 shirt{0.2f, 0.4f, 0.75f, 1.f};
    glm::vec4 trousers{0.18f, 0.2f, 0.28f, 1.f};
    glm::vec4 skin{0.88f, 0.7f, 0.55f, 1.f};
    glm::vec4 hair{0.2f, 0.13f, 0.08f, 1.f};
    float height = 1.75f; // the whole figure scales with it
};

// The object returned carries the figure; its children "Body", "Head",
// "ArmL", "ArmR", "LegL", "LegR" can be turned to animate a walk.
eng::GameObject& person_figure(std::string name, eng::GameObject* parent, glm::vec3 pos,
                               const FigureLook& look);

// A look picked from a small set by `k` (any integer), so a queue of
// customers is not a row of twins.
FigureLook figure_look(int k);

} // namespace content
