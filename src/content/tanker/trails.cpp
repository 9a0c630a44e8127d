#include "content/tanker/trails.h"

#include "content/station/figure.h"
#include "content/station/layers.h"
#include "content/station/shapes.h"
#include "engine/graphics/markers.h"
#include "engine/physics/collider.h"
#include "engine/transform.h"
#include "game/equipment/fuel_supply_trigger.h"

namespace content {

using namespace shapes;

eng::GameObject& footprint_trail(std::string name, eng::GameObject& parent,
                                 const std::vector<glm::vec3>& points, float step) {
    eng::GameObject& trail = node(std::move(name), &parent, {0, 0, 0});
    // Counts across all segments, so left and right keep alternating and print names stay unique
    // past a corner.
    int k = 0;
    float carry = 0.f; // distance into the next segment where the next print goes
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        glm::vec3 a{points[i].x, 0.f, points[i].z}, b{points[i + 1].x, 0.f, points[i + 1].z};
        const float length = glm::length(b - a);
        // Points that coincide on the ground are skipped, as the direction below would divide by
        // zero.
        if (length < 1e-4f) continue;
        const glm::vec3 dir = (b - a) / length;
        const glm::vec3 side = glm::normalize(glm::cross(dir, glm::vec3(0, 1, 0)));
        const float yaw = eng::quat_to_euler(eng::look_rotation(dir)).y;
        float d = carry;
        // With a step of 1.1 and a segment 3 long, prints fall at 0, 1.1 and 2.2. d ends at 3.3,
        // so the next segment starts 0.3 in and the spacing runs on round the corner. The step
        // must be above zero for this loop to end.
        for (; d <= length; d += step, ++k) {
            glm::vec3 p = a + dir * d + side * (k % 2 ? 0.15f : -0.15f);
            eng::GameObject& print =
                node("Print" + std::to_string(k), &trail, {p.x, 0.04f, p.z}, {0, yaw, 0});
            mesh(print, eng::Shape::Plane, {0.22f, 1.f, 0.38f}, colour::footprint).emissive = true;
        }
        carry = d - length;
    }
    return trail;
}

eng::GameObject& walk_in_trigger(eng::GameObject& trail, glm::vec3 at) {
    eng::GameObject& zone = node("WalkInTrigger", &trail, at + glm::vec3(0, 1, 0));
    zone.layer = layers::WalkIn;
    zone.add_component<eng::BoxCollider>(glm::vec3{2.4f, 2.f, 2.4f}).is_trigger = true;
    zone.add_component<game::PathVanisher>().Parent = &trail;
    // The tanker's driver waits there (he goes with the trail once met), so
    // the marker points at someone.
    FigureLook driver;
    driver.shirt = {0.95f, 0.55f, 0.1f, 1.f}; // a high-visibility jacket
    driver.trousers = {0.15f, 0.17f, 0.22f, 1.f};
    person_figure("TankerDriver", &zone, {0.f, -1.f, -0.4f}, driver);
    // A marker over the meeting place, naming whom the player meets there.
    eng::GameObject& sign = node("WalkInMarker", &zone, {0, 0, 0});
    sign.add_component<eng::ScreenMarker>().icon = "driver";
    return zone;
}

} // namespace content
