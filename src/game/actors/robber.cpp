/*
 * Moves a robber in a straight line towards a point, one step per frame, in a routine that both
 * Arrive and Flee start. m_walk holds the current walk so that a new one replaces it, and
 * m_fleeing makes a flight final: later calls to Arrive or Flee are ignored.
 */
#include "game/actors/robber.h"

#include <cmath>

#include "engine/transform.h"
#include "engine/tween/tween.h"
#include "engine/world.h"

namespace game {

void Robber::Arrive() {
    if (m_fleeing || !game_object().active_in_hierarchy()) return;
    // Two walks at once would both move the object and pull it towards different points.
    if (m_walk) stop_routine(m_walk);
    m_walk = start_routine(go_to(threatenAt, walkSpeed, false));
}

void Robber::Flee() {
    if (m_fleeing || !game_object().active_in_hierarchy()) return;
    m_fleeing = true;
    if (m_walk) stop_routine(m_walk);
    m_walk = start_routine(go_to(getawayAt, runSpeed, true));
}

void Robber::Flinch() {
    if (!game_object().active_in_hierarchy()) return;
    eng::tween::punch_scale(game_object(), glm::vec3(-0.15f), 0.3f);
}

eng::Routine Robber::go_to(glm::vec3 target, float speed, bool leave) {
    eng::Transform& t = game_object().transform;
    for (;;) {
        glm::vec3 to = target - t.position();
        // Height is ignored, so a target at another level neither tilts the robber nor keeps him
        // from arriving.
        to.y = 0.f;
        const float dist = glm::length(to);
        const float step = speed * eng::time().delta_time;
        // Stops when the next step would reach or pass the target: at speed 2.5 and a 0.02 second
        // frame the step is 0.05, so he stops within 0.05 units. The small fixed limit also
        // prevents a division by zero below when delta_time is 0.
        if (dist <= step || dist < 1e-3f) break;
        const glm::vec3 dir = to / dist;
        t.set_position(t.position() + dir * step);
        t.set_rotation(eng::look_rotation(dir));
        co_await eng::next_frame();
    }
    // Covers the remaining distance exactly, keeping his own height.
    t.set_position({target.x, t.position().y, target.z});
    if (leave) game_object().set_active(false);
}

int Robber::robbers_left() {
    int n = 0;
    for (Robber* r : eng::world().find_objects_of_type<Robber>())
        if (!r->fleeing()) ++n;
    return n;
}

} // namespace game
