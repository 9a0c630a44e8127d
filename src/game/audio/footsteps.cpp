/*
 * Sums the ground distance between frames and plays a step when it reaches stride; on_enable()
 * makes the next frame only note the position.
 */
#include "game/audio/footsteps.h"

namespace game {
namespace {
constexpr float kTeleport = 3.f; // metres in one frame: placed, not walked
}

void Footsteps::on_enable() {
    m_placed = false;
    m_walked = 0.f;
}

void Footsteps::update() {
    const glm::vec3 p = game_object().transform.position();
    if (!m_placed) {
        m_last = p;
        m_placed = true;
        return;
    }
    const float moved = glm::length(glm::vec2(p.x - m_last.x, p.z - m_last.z));
    m_last = p;
    if (moved > kTeleport) return;
    m_walked += moved;
    if (m_walked < stride) return;
    // Any surplus is dropped, so one frame makes one step at most.
    m_walked = 0.f;
    ++m_steps;
    if (source) source->play();
}

} // namespace game
