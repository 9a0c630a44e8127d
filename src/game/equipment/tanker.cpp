/*
 * Drives the truck and its container as two path movers that get the same commands. Go places both
 * and starts them after a short delay; Supply halts them and starts the station's filling routine,
 * and Resume sends them on. Each frame update turns the obstacle list and the filling flag into a
 * speed for both movers. The moving flag decides whether that speed is applied at all.
 */
#include "game/equipment/tanker.h"

#include <algorithm>

#include "engine/log.h"
#include "game/equipment/gas_station.h"

namespace game {
namespace {
void place_at(eng::path::PathMover& mover, const eng::Ref<eng::GameObject>& node) {
    // Without a start node the mover stays where it is.
    if (!node) return;
    eng::Transform& t = mover.game_object().transform;
    t.set_position(node->transform.position());
    t.set_rotation(node->transform.rotation());
}
} // namespace

template <class Fn> void FuelTruck::each_mover(Fn fn) {
    fn(*truckMover);
    fn(*containerMover);
}

void FuelTruck::Go() {
    place_at(*truckMover, truckStartPosition);
    place_at(*containerMover, containerStartPosition);
    each_mover([](eng::path::PathMover& m) { m.move_to_path = true; });
    // moving is set in startMove, so Go alone doesn't make update drive the speeds.
    invoke("startMove", 0.6f, [this] { startMove(); });
}

void FuelTruck::startMove() {
    each_mover([](eng::path::PathMover& m) { m.start_move(); });
    moving = true;
}

void FuelTruck::Pause() {
    each_mover([](eng::path::PathMover& m) { m.pause(0.f); });
    moving = false;
}

void FuelTruck::Resume() {
    // While filling is set, update holds the target speed at 0, so it must be cleared for the
    // truck to drive on.
    filling = false;
    each_mover([](eng::path::PathMover& m) { m.resume(); });
    moving = true;
}

void FuelTruck::Stop() {
    each_mover([](eng::path::PathMover& m) { m.stop(); });
    moving = false;
}

void FuelTruck::Deactive_Object() {
    Stop();
    game_object().set_active(false);
}

void FuelTruck::Supply() {
    filling = true;
    Pause();
    GasStation& station = *GasStation::instance;
    // The routine is started on the station, not on this truck, and needs a live GasStation
    // instance.
    station.start_routine(station.CRFillFuel());
}

void FuelTruck::AddCrowd(eng::GameObject* go) {
    if (!go) return;
    auto same = [go](const eng::Ref<eng::GameObject>& r) { return r.get() == go; };
    // An object is listed once however often it is reported, so a single RemoveCrowd clears it.
    if (std::none_of(frontCrowd.begin(), frontCrowd.end(), same)) frontCrowd.emplace_back(go);
}

void FuelTruck::RemoveCrowd(eng::GameObject* go) {
    std::erase_if(frontCrowd, [go](const eng::Ref<eng::GameObject>& r) { return r.get() == go; });
}

void FuelTruck::update() {
    // Something destroyed while in front never leaves the detector; it no
    // longer blocks.
    std::erase_if(frontCrowd, [](const eng::Ref<eng::GameObject>& r) { return !r; });
    noObstruction = frontCrowd.empty() && !filling;
    if (!moving) {
        rpm = 0.f;
        return;
    }
    // An obstacle brings the speed to 0 but leaves moving set, so the truck drives on by itself
    // once the list is empty.
    const float target = noObstruction ? speed : 0.f;
    each_mover([target](eng::path::PathMover& m) { m.change_speed(target); });
    // Follows the truck's actual speed, not the target: a speed of 3 gives 3 / 0.15 * 9.55 = 191.
    rpm = truckMover->speed() / 0.15f * 9.55f;
}

} // namespace game
