/*
 * Compares the full 3D distance on each update; without a reference object it does nothing.
 */
#include "game/actors/distance_calculate.h"

#include <glm/glm.hpp>

namespace game {

void DistanceCalculate::update() {
    if (!distanceToDeactive) return;
    if (glm::distance(transform().position(), distanceToDeactive->transform.position()) < distance)
        game_object().set_active(false);
}

} // namespace game
