/*
 * Each frame moves the object one capped step towards its end point, and clears its own flag once
 * close enough.
 */
#include "game/hud/market_product_float.h"

#include <algorithm>

#include "engine/world.h"

namespace game {

void Product_Float::update() {
    if (!startMove) return;
    const glm::vec3 pos = transform().position();
    const glm::vec3 to_end = endPoint - pos;
    const float distance = glm::length(to_end);
    if (distance <= 0.1f) {
        startMove = false;
        return;
    }
    // At 0.1 s a frame the step is 0.3; the cap keeps a product 0.2 away from overshooting. The
    // distance is above 0.1 here, so the division below is never by zero.
    const float step = std::min(3.f * eng::time().delta_time, distance);
    transform().set_position(pos + to_end / distance * step);
}

} // namespace game
