/*
 * Helpers that level builders call while their level object is still being put together. A
 * flight's moves become steps of a cut-scene on an inactive child object, and the callbacks given
 * here run later, when the cut-scene plays or the level is enabled. Both the camera moves and the
 * start marker take their angles from look_euler.
 */
#include "content/levels/level_kit.h"

#include <algorithm>

#include "content/station/shapes.h"
#include "engine/graphics/camera.h"
#include "engine/transform.h"
#include "game/levels/cut_scene.h"

namespace content {

// The two points must differ, since a zero vector cannot be normalized.
glm::vec3 look_euler(glm::vec3 from, glm::vec3 to) {
    return eng::quat_to_euler(eng::look_rotation(glm::normalize(to - from)));
}

game::CutScene& opening_flight(eng::GameObject& level, Flight flight) {
    eng::GameObject& root = shapes::node(flight.name, &level, {0, 0, 0});
    eng::GameObject& cam = shapes::node("Camera", &root, {0, 0, 0});
    cam.add_component<eng::Camera>().depth = 20.f;
    auto& scene = root.add_component<game::CutScene>();
    scene.camera = &cam;
    if (flight.on_start) scene.call(0.f, std::move(flight.on_start));
    float last = 0.f;
    for (const FlightMove& m : flight.moves) {
        scene.move_camera(m.at, m.position, look_euler(m.position, m.look_at), m.duration);
        last = std::max(last, m.at + m.duration);
    }
    if (flight.on_end) scene.call(flight.end_at, std::move(flight.on_end));
    // The length covers the latest move and the end callback: moves ending at 0, 4.5 and 6 s with
    // end_at 6 give 6.
    scene.length = std::max({flight.length, last, flight.end_at});
    root.set_active(false);
    return scene;
}

namespace {
class OnLevelStart : public eng::Component {
  public:
    std::function<void()> fn;
    void on_enable() override {
        if (fn) fn();
    }
};
} // namespace

void on_level_start(eng::GameObject& level, std::function<void()> fn) {
    level.add_component<OnLevelStart>().fn = std::move(fn);
}

eng::GameObject& player_start(eng::GameObject& level, glm::vec3 at, glm::vec3 facing) {
    // Only the yaw is kept, so a facing point at another height does not tilt the marker.
    return shapes::node("PlayerPosition", &level, at, look_euler(at, facing) * glm::vec3(0, 1, 0));
}

} // namespace content
