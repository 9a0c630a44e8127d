// The first-person player: a capsule body with input, movement and the
// interaction driver, a camera pivot with the main camera, and the hand
// that holds the nozzle.
#pragma once
#include <glm/glm.hpp>

#include "engine/object.h"

namespace content {

struct PlayerRig {
    eng::GameObject* body = nullptr;
    eng::GameObject* eye = nullptr; // the main camera
    eng::GameObject* hand = nullptr;
    eng::GameObject* nozzleInHand = nullptr;
};

PlayerRig build_player(eng::GameObject* parent, glm::vec3 position);

} // namespace content
