/*
 * Slides the object a step per frame while opendr is set, then clears the flag so the level is
 * told once per opening.
 */
#include "game/equipment/drawer_slide.h"

#include <algorithm>

#include "engine/world.h"
#include "game/equipment/fuel_supply_context.h"
#include "game/equipment/reporting_levels.h"

namespace game {

void drawOPen::on_enable() {
    drawClose = false;
}

void drawOPen::OpenDraw() {
    opendr = true;
    drawClose = true;
}

void drawOPen::update() {
    if (!opendr) return;
    const glm::vec3 pos = transform().position();
    const glm::vec3 to_open = positionToOPen->transform.position() - pos;
    const float distance = glm::length(to_open);
    if (distance > 0.1f) {
        // Capped so a long frame cannot overshoot: with 0.2 units left, a 0.1-second frame moves
        // 0.2, not 0.3.
        const float step = std::min(3.f * eng::time().delta_time, distance);
        transform().set_position(pos + to_open / distance * step);
        return;
    }
    opendr = false;
    if (reports_steps(*this)) delivery::current_level().UpdateData();
}

} // namespace game
