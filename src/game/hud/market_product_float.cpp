#include "game/hud/market_product_float.h"

#include <algorithm>

#include "engine/world.h"

namespace game {

void Product_Float::update() {
    if (!startMove) return;
    if (follow) endPoint = follow->transform.position();
    const glm::vec3 pos = transform().position();
    const glm::vec3 to_end = endPoint - pos;
    const float distance = glm::length(to_end);
    if (distance <= 0.1f) {
        startMove = false;
        // On the followed object exactly, so it rides there from now on.
        if (follow) transform().set_position(endPoint);
        return;
    }
    const float step = std::min(3.f * eng::time().delta_time, distance);
    transform().set_position(pos + to_end / distance * step);
}

} // namespace game
