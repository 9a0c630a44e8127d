/*
 * Adds a vehicle part's navigation obstacle, stretched down to the ground and left disabled.
 */
#include "content/station/parked_obstacle.h"

namespace content {

eng::NavObstacle& vehicle_obstacle(eng::GameObject& part, glm::vec3 size) {
    const float y = part.transform.local_position.y; // above the vehicle's root
    const float top = y + size.y / 2.f;
    // The offset is relative to the part: at y 0.9 with size.y 1, top is 1.4 and the offset -0.2,
    // spanning 0 to 1.4.
    auto& o =
        part.add_component<eng::NavObstacle>(glm::vec3{size.x, top, size.z}, glm::vec3{0, top / 2.f - y, 0});
    o.set_enabled(false);
    return o;
}

} // namespace content
