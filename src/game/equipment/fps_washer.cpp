#include "game/equipment/fps_washer.h"

#include <algorithm>
#include <string>

#include "engine/graphics/camera.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"
#include "game/equipment/dirty_car.h"
#include "game/equipment/level_reports.h"
#include "game/gameplay/game_manager.h"
#include "game/player/player.h"

namespace game {
namespace {
constexpr const char* kSprayKey = "X";
constexpr float kSprayDelay = 1.2f;
constexpr const char* kSprayInvoke = "MakeCheckTrue";
} // namespace

void FPSWasher::MakeCheckTrue() {
    spray = true;
}

int FPSWasher::percentage() const {
    return std::min(spots_percentage(), 100);
}

int FPSWasher::spots_percentage() const {
    return sliders ? 3 * static_cast<int>(sliders->value()) : 0;
}

void FPSWasher::update() {
    if (eng::input::key_held(kSprayKey)) {
        if (fpsWaterWash && !fpsWaterWash->active_self()) fpsWaterWash->set_active(true);
        // check is still false only on the first held frame, so each press arms one timer.
        if (!check) invoke(kSprayInvoke, kSprayDelay, [this] { MakeCheckTrue(); });
        check = true;
        if (spray) Spray_Water();
        return;
    }
    if (fpsWaterWash && fpsWaterWash->active_self()) fpsWaterWash->set_active(false);
    // A press that ends before the delay must not start the spray of the next
    // press early.
    if (check) cancel_invoke(kSprayInvoke);
    check = false;
    spray = false;
}

SprayAim FPSWasher::aim() const {
    SprayAim out;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return out;
    const eng::Transform& eye = cam->game_object().transform;
    const float reach = static_cast<float>(maxDistance);
    auto& physics = eng::world().service<eng::PhysicsWorld>();
    auto dot = physics.raycast_from_camera(*cam, {0.5f, 0.5f}, reach, washLayer);
    out.from = nozzle ? nozzle->transform.position() : eye.position();
    out.to = dot ? dot->point : eye.position() + eye.forward() * reach;
    out.hit = dot ? dot->game_object : nullptr;
    if (!nozzle) return out;
    const glm::vec3 way = out.to - out.from;
    const float length = glm::length(way);
    // Just short of the point: the jet does not stop at the surface it aims at.
    if (length < 0.05f) return out;
    auto first = physics.raycast({out.from, way / length}, length - 0.03f, washLayer);
    if (!first || !first->game_object) return out;
    const DirtyCar* aimed = out.hit ? out.hit->get_component_in_parent<DirtyCar>() : nullptr;
    const DirtyCar* met = first->game_object->get_component_in_parent<DirtyCar>();
    if (aimed && met == aimed) return out; // the car itself, grazed on the way to its own spot
    out.to = first->point;
    out.hit = first->game_object;
    return out;
}

void FPSWasher::Spray_Water() {
    if (eng::time().frame_count % 5 != 0) return;
    const SprayAim jet = aim();
    if (!jet.hit) return;
    eng::GameObject& obj = *jet.hit;
    if (!currentCar) currentCar = obj.get_component_in_parent<DirtyCar>();
    if (obj.tag == "RemoveDirt") {
        obj.set_active(false);
        DirtyCar* car = obj.get_component_in_parent<DirtyCar>();
        if (car) car->Clean(obj);
        if (sliders) sliders->set_value(sliders->value() + 1.f);
        const int percent = spots_percentage();
        // The spot that makes the car clean washes the rest off with it: the
        // bar says 100 % and the car shows no dirt.
        if (car && percent >= 100) car->CleanAll();
        if (washed) washed->text = std::to_string(percentage()) + " %";
        GameManager* gm = GameManager::instance.get();
        if (gm && gm->modesUpdates == modesUpdate::LevelsMode && !active && percent >= 100) {
            active = true;
            eng::log::info("I m Cleaned");
            if (Player* p = Player::Instance.get(); p && p->paintBotel) p->paintBotel->set_active(false);
            report_ui_anims();
        }
    }
    eng::log::info("Car Washing");
}

} // namespace game
