/*
 * Works out anew in each update what the refuelling needs next and shows it with two markers and
 * the outlines of the cars. build creates both markers hidden; lanes has to be filled before
 * anything can be pointed at. update chooses a target for the cap marker first, looks for a nozzle
 * only when there is none, and passes both results to point. The outlines are then set from the
 * same lane tests, so markers and outlines agree within a frame.
 */
#include "game/hud/refuel_guidance.h"

#include "engine/graphics/highlight.h"
#include "engine/graphics/markers.h"
#include "engine/world.h"
#include "game/actors/car.h"
#include "game/equipment/car_tank.h"
#include "game/equipment/fuel_nozzle.h"
#include "game/equipment/gas_station.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"
#include "game/player/fps_interactor.h"
#include "game/player/player.h"

namespace game {
namespace {

eng::GameObject& marker_object(const char* name, eng::GameObject& parent, const char* icon,
                               glm::vec4 colour) {
    eng::GameObject& o = eng::create_object(name, &parent);
    auto& m = o.add_component<eng::ScreenMarker>();
    m.icon = icon;
    m.colour = colour;
    o.set_active(false);
    return o;
}

// The car at `lane` that waits for its refuelling: its cap is open.
CarTank* waiting_cap(const GasStation& lane) {
    // Null when the lane has no car, the car has no tank, or the cap's object is off, so callers
    // use the result both as the test and as the target.
    Car* car = lane.currentCar.get();
    CarTank* cap = car ? car->fuelTank.get() : nullptr;
    return cap && cap->game_object().active_in_hierarchy() ? cap : nullptr;
}

bool in_hand(const FuelNozzle& n) {
    // Stricter than `used` alone, which update counts as carrying: while a nozzle is used but not
    // yet ready or visible, it brings up neither marker.
    return n.used && n.ready && n.nozzleInHand && n.nozzleInHand->active_in_hierarchy();
}

void point(eng::Ref<eng::GameObject>& marker, eng::GameObject* target) {
    if (!marker) return;
    // The target is set before the marker is switched on, so it does not appear on its previous
    // target.
    if (target)
        if (auto* m = marker->get_component<eng::ScreenMarker>()) m->target = target;
    if (marker->active_self() != (target != nullptr)) marker->set_active(target != nullptr);
}

} // namespace

RefuelGuidance& RefuelGuidance::build(eng::GameObject& parent) {
    eng::GameObject& root = eng::create_object("RefuelGuidance", &parent);
    auto& g = root.add_component<RefuelGuidance>();
    g.nozzleMarker = &marker_object("NozzleMarker", root, "nozzle", {1.f, 0.8f, 0.1f, 1.f});
    g.capMarker = &marker_object("FuelCapMarker", root, "cap", {0.35f, 0.9f, 1.f, 1.f});
    return g;
}

void RefuelGuidance::update() {
    GameManager* gm = GameManager::instance.get();
    UIBinding* ui = gm ? gm->userInterface.get() : nullptr;
    // `completed` is set as soon as a win is requested, while the controls stay on for another 0.3
    // s; testing both ends the guidance at once.
    const bool playing = ui && ui->controls && ui->controls->active_in_hierarchy() && !ui->completed;
    eng::GameObject* nozzle_target = nullptr;
    eng::GameObject* cap_target = nullptr;
    if (playing) {
        // The nozzle in the hand leads to its own lane's car.
        for (auto& lane : lanes)
            if (lane && lane->nozzle && in_hand(*lane->nozzle))
                if (CarTank* cap = waiting_cap(*lane)) cap_target = &cap->game_object();
        if (!cap_target) {
            bool carrying = false;
            // All lanes are checked before one is chosen: a nozzle used at the second lane must
            // also stop the marker for a car waiting at the first.
            for (auto& lane : lanes)
                carrying = carrying || (lane && lane->nozzle && lane->nozzle->used);
            for (auto& lane : lanes) {
                // The first lane that qualifies keeps the marker, even if cars wait at several.
                if (carrying || nozzle_target || !lane || !lane->nozzle) continue;
                if (waiting_cap(*lane)) nozzle_target = &lane->nozzle->game_object();
            }
        }
    }
    point(nozzleMarker, nozzle_target);
    point(capMarker, cap_target);
    // A waiting car is outlined only while E can use it: the nozzle of its
    // own lane in the hand, its cap open, and nothing else (the holster) under
    // the dot, whose own outline is then the only one.
    const Player* player = Player::Instance.get();
    const FPSInteractor* in = player ? player->interactor.get() : nullptr;
    const eng::Component* focused =
        in && in->currentInteractable ? in->currentInteractable.component() : nullptr;
    // Runs even when not playing, because `usable` is then false and an outline left on is
    // switched off.
    for (auto& lane : lanes) {
        if (!lane || !lane->currentCar || !lane->currentCar->outliner) continue;
        const bool focus_elsewhere =
            focused && !focused->game_object().is_descendant_of(lane->currentCar->game_object()) &&
            &focused->game_object() != &lane->currentCar->game_object();
        const bool usable =
            playing && lane->nozzle && in_hand(*lane->nozzle) && waiting_cap(*lane) && !focus_elsewhere;
        if (lane->currentCar->outliner->enabled() != usable) lane->currentCar->outliner->set_enabled(usable);
    }
}

} // namespace game
