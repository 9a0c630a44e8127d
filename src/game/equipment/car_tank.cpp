/*
 * Runs a car's fuel cap, and the button that empties a delivery into the storage. For a cap,
 * Interact checks the nozzle, then the stock, and sends the nozzle to the cap. For a button, it
 * starts a timed routine that ends by handing the litres to the level or the station. The aim help
 * asks WantedNow whether this cap is the one to fill.
 */
#include "game/equipment/car_tank.h"

#include "engine/animation/animator.h"
#include "engine/world.h"
#include "game/actors/car.h"
#include "game/equipment/fuel_nozzle.h"
#include "game/equipment/gas_station.h"
#include "game/gameplay/delivery_stages.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/timer.h"
#include "game/gameplay/tutorial_manager.h"
#include "game/hud/ui_binding.h"

namespace game {

void CarTank::awake() {
    if (!Instance) Instance = this;
}

void CarTank::start() {
    // The tutorial's car always asks for 25 litres.
    if (TutorialManager::running()) requiredFuel = 25.f;
}

void CarTank::OnFocus() {
    if (outline) outline->set_enabled(true);
}

void CarTank::OnUnFocus() {
    if (outline) outline->set_enabled(false);
}

void CarTank::Interact() {
    if (IsPushed) {
        if (!deliveryWaiting) {
            GameManager::instance->userInterface->ShowMessageWithText(
                "No delivery is waiting yet: the tanker fills the storage first.");
            return;
        }
        // Cleared before the routine starts, so a second press during the animation gets the
        // message above instead of pouring again.
        deliveryWaiting = false;
        Cam->game_object().set_active(true);
        start_routine(PushButtonAnimation());
        return;
    }
    GasStation* station = GasStation::in_charge(gasStation);
    if (!station) throw eng::NullReference("CarTank: no station in charge");
    UIBinding& ui = *GameManager::instance->userInterface;
    if (!station->nozzle->used) {
        ui.ShowMessageWithText("Pick up the Nozzle first.");
        return;
    }
    // Stock equal to the demand passes: 25 litres in store serve a car asking for 25.
    if (station->Fuel() < requiredFuel) {
        ui.ShowMessageWithText("You don't have enough fuel.");
        return;
    }
    station->nozzle->MoveTowardsTransform(*point);
    if (GameManager::instance->modesUpdates == modesUpdate::LevelsMode) {
        Car* car = game_object().get_component_in_parent<Car>();
        if (car && car->timer) car->timer->game_object().set_active(false);
    }
}

// True only when the car at the station points back to this very cap, so caps of other cars get no
// aim help. Push buttons and inactive caps are ruled out first.
bool CarTank::WantedNow() const {
    if (IsPushed || !game_object().active_in_hierarchy()) return false;
    const GasStation* station = GasStation::in_charge(gasStation);
    if (!station || !station->nozzle || !station->nozzle->in_hand()) return false;
    const Car* car = station->currentCar.get();
    return car && car->fuelTank.get() == this;
}

AimLeeway::Reach CarTank::LeewayNow() const {
    // A default Reach is returned while the cap is not wanted.
    return WantedNow() ? Reach{55.f, 3.f, kNearCentreRay} : Reach{};
}

// The button view lasts about 3.1 seconds: 3 with the animator flag set, then 0.1 after it is
// cleared. Only then do the controls go off and the supply view come on.
eng::Routine CarTank::PushButtonAnimation() {
    auto* anim = get_component<eng::anim::Animator>();
    if (anim) anim->set_bool("PushButton", true);
    co_await eng::wait_seconds(3.f);
    if (anim) anim->set_bool("PushButton", false);
    co_await eng::wait_seconds(0.1f);
    Cam->game_object().set_active(false);
    GameManager::instance->SetControlsActive(false);
    GasStation& station = *GasStation::instance;
    if (station.supplyPipe) station.supplyPipe->set_active(true);
    if (station.Last_Supply_Camera) station.Last_Supply_Camera->set_active(true);
    // The level pours the delivery in: its storage panel counts the litres
    // and the gauge follows them.
    if (DeliveryStages* stages = DeliveryStages::playing()) {
        // Just one branch runs, so the litres are not also added here when the level pours them.
        stages->pour_delivery();
    } else {
        station.AddFuel(station.c_amouunt);
        if (GameManager::instance && GameManager::instance->currentLevel)
            GameManager::instance->currentLevel->UpdateData();
    }
}

} // namespace game
