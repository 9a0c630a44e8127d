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

void FPSWasher::Spray_Water() {
    if (eng::time().frame_count % 5 != 0) return;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    auto hit = eng::world().service<eng::PhysicsWorld>().raycast_from_camera(
        *cam, {0.5f, 0.5f}, static_cast<float>(maxDistance), washLayer);
    if (!hit || !hit->game_object) return;
    eng::GameObject& obj = *hit->game_object;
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
