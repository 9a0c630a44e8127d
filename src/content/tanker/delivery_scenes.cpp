/*
 * Supplies the delivery shot and two coroutines that hold a level's next step until a delivery
 * reaches a certain point. The shot's start callback is where a level can launch them. Both also
 * stop waiting once the object they watch is gone, and then skip the callback.
 */
#include "content/tanker/delivery_scenes.h"

#include "content/levels/level_kit.h"
#include "content/station/shapes.h"
#include "content/tanker/delivery_layout.h"
#include "engine/graphics/camera.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/equipment/filler.h"
#include "game/equipment/tanker.h"
#include "game/levels/cut_scene.h"

namespace content {

namespace dl = delivery_layout;

void LookAtTarget::late_update() {
    if (!target) return;
    const glm::vec3 to = target->transform.position() + offset;
    // Closer than 0.001 units there is no usable direction, so the last rotation is kept.
    if (glm::length(to - transform().position()) > 1e-3f) transform().look_at(to);
}

eng::GameObject& tanker_camera(eng::GameObject& level, game::FuelTruck* truck,
                               std::function<void()> on_start) {
    eng::GameObject& root = shapes::node("DeliveryCamera", &level, {0, 0, 0});
    eng::GameObject& cam = shapes::node("Camera", &root, {0, 0, 0});
    cam.add_component<eng::Camera>().depth = 16.f;
    // Without a mover the camera keeps the angles authored below, aimed at the tractor's start,
    // then the storage stop.
    if (truck && truck->truckMover)
        cam.add_component<LookAtTarget>().target = &truck->truckMover->game_object();
    auto& scene = root.add_component<game::CutScene>();
    scene.camera = &cam;
    const glm::vec3 a{30.f, 7.f, -34.f}, b{31.f, 5.f, -20.f};
    scene.move_camera(0.f, a, look_euler(a, dl::kTractorPath[0]), 0.f);
    // Starts at 0.5 s and takes 5 s, so the view rests from 5.5 s until the scene ends at 6.5.
    scene.move_camera(0.5f, b, look_euler(b, dl::kTractorPath[dl::kStorageWaypoint]), 5.f);
    if (on_start) scene.call(0.f, std::move(on_start));
    scene.length = 6.5f;
    root.set_active(false); // the level's ActiveMainCamera switches it on
    return root;
}

// The conditions capture the routine's own parameters by reference: GCC 12
// destroys the temporaries of a co_await expression twice, which is harmless
// only for trivially copyable ones.
eng::Routine when_parked(eng::Ref<game::FuelTruck> truck, std::function<void()> then, float settle) {
    co_await eng::wait_until([&truck] { return !truck || truck->filling; });
    co_await eng::wait_seconds(settle);
    if (truck && then) then();
}

eng::Routine after_counted_fill(eng::Ref<game::Filler> filler, std::function<void()> then) {
    // The start is awaited first: before it, counting() is already false and the second wait would
    // end at once.
    co_await eng::wait_until([&filler] { return !filler || filler->counting(); });
    co_await eng::wait_until([&filler] { return !filler || !filler->counting(); });
    co_await eng::wait_seconds(0.5f);
    if (filler && then) then();
}

} // namespace content
