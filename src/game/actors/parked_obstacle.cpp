/*
 * Compares the object's position at each frame end with the one before, and calls cut() only when
 * standing turns into moving or back.
 */
#include "game/actors/parked_obstacle.h"

#include <glm/gtx/norm.hpp>

namespace game {
namespace {

constexpr float kStill = 0.005f; // units a frame that still count as standing

} // namespace

void ParkedObstacle::on_enable() {
    m_seen = false;
}

void ParkedObstacle::on_disable() {
    if (m_cut) cut(false);
}

void ParkedObstacle::late_update() {
    const glm::vec3 p = transform().position();
    const bool still = m_seen && glm::length2(p - m_last) <= kStill * kStill;
    m_last = p;
    m_seen = true;
    if (still != m_cut) cut(still);
}

void ParkedObstacle::cut(bool on) {
    // The list is built once, so an obstacle added below the object later is not switched.
    if (!m_found) {
        for (eng::NavObstacle* o : game_object().get_components_in_children<eng::NavObstacle>(true))
            m_obstacles.emplace_back(o);
        m_found = true;
    }
    m_cut = on;
    for (auto& o : m_obstacles)
        if (o) o->set_enabled(on);
}

} // namespace game
