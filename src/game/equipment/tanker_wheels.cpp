/*
 * Steers and spins one wheel of the tanker in late_update, reading nextPoint and rpm from the
 * truck.
 */
#include "game/equipment/tanker_wheels.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/world.h"
#include "game/equipment/tanker.h"

namespace game {

void FuelTruckWheels::late_update() {
    if (!truck) return;
    const float dt = eng::time().delta_time;
    if (isFront && truck->nextPoint) {
        glm::vec3 dir = truck->nextPoint->transform.position() - transform().position();
        dir.y = 0.f;
        // Flattened to the ground, a point straight above or below leaves no direction to aim at,
        // so the wheel keeps its heading.
        if (glm::dot(dir, dir) > 1e-8f) {
            glm::quat aim = eng::look_rotation(dir);
            if (isLeft) {
                glm::vec3 e = eng::quat_to_euler(aim);
                aim = eng::euler_to_quat({e.x, e.y - 180.f, e.z});
            }
            transform().set_rotation(glm::slerp(transform().rotation(), aim, std::min(1.f, 5.f * dt)));
        }
    }
    // rpm counts here as degrees per second: 90 over a 0.02 s frame gives 1.8.
    if (visuals) {
        const float degrees = truck->rpm * dt * (isLeft ? 1.f : -1.f);
        // About the wheel's own left axis (-X).
        visuals->transform.rotate_local({-degrees, 0.f, 0.f});
    }
}

} // namespace game
