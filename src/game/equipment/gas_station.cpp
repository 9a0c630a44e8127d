/*
 * Runs a pump lane through two flows that share the saved fuel stock. In a sale, CarArrived sets
 * the car, RefillCurrentCar opens the fill view, and DoneRefilling starts the timed routine that
 * takes the fuel, pays the cash and raises the barrier. In a delivery, Dispatch stores the deal
 * and sends the truck, FillFuel shows the filling, and Filled books the stored amount or, in a
 * staged level, pauses the truck.
 */
#include "game/equipment/gas_station.h"

#include "engine/graphics/highlight.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/actors/barrier.h"
#include "game/actors/car.h"
#include "game/core/cash_math.h"
#include "game/core/save_manager.h"
#include "game/equipment/car_tank.h"
#include "game/equipment/fuel_nozzle.h"
#include "game/equipment/refueling.h"
#include "game/equipment/tanker.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/level_rules.h"
#include "game/gameplay/tutorial_manager.h"
#include "game/hud/fuel_store.h"
#include "game/hud/ui_binding.h"

namespace game {
namespace {

bool story_mode() {
    GameManager* gm = GameManager::instance.get();
    return gm && gm->modesUpdates == modesUpdate::StoryMode;
}

// Needs a game manager with a HUD; the callers below do not check for either.
UIBinding& hud() {
    return *GameManager::instance->userInterface;
}

} // namespace

GasStation* GasStation::in_charge(const eng::Ref<GasStation>& own) {
    return story_mode() ? instance.get() : own.get();
}

// Each new station replaces the one before, so with several lanes the last to awake is in charge
// in StoryMode.
void GasStation::awake() {
    instance = this;
}

void GasStation::start() {
    if (GameManager* gm = GameManager::instance.get())
        if (UIBinding* ui = gm->userInterface.get()) ui->UpdateFuel(Fuel());
    if (truck) truck->game_object().set_active(true);
}

float GasStation::Fuel() {
    return SaveManager::Instance().Gas();
}

void GasStation::AddFuel(float amount) {
    SaveManager::Instance().AddGas(amount);
    fuel_changed();
}

void GasStation::RemoveFuel(float amount) {
    SaveManager::Instance().RemoveGas(amount);
    fuel_changed();
}

void GasStation::fuel_changed() {
    if (onFuelChanged.listener_count() > 0) {
        onFuelChanged.invoke(Fuel());
        return;
    }
    // A lane the HUD does not listen to (the storage's own): the gauge still
    // shows the stock at once, not only in the next level.
    if (GameManager* gm = GameManager::instance.get(); gm && gm->userInterface)
        gm->userInterface->UpdateFuel(Fuel());
}

// Must come before RefillCurrentCar and the sale routine, which both use currentCar without a
// check.
void GasStation::CarArrived(Car* car) {
    currentCar = car;
    car->fuelTank->game_object().set_active(true);
    car->outliner->set_enabled(true);
}

void GasStation::RefillCurrentCar() {
    GameManager::instance->SetControlsActive(false);
    hud().gameplay->set_active(false);
    currentCar->fuelingCamera->set_active(true);
    // The panel is pointed at this lane before it begins, so the fill belongs to the station that
    // opened it.
    refueling->gasStation = this;
    refueling->Begin();
}

void GasStation::DoneRefilling(int fuelSold) {
    if (!playing_level_rules().sale_badge_shows_pay) {
        hud().EarnMoney(0, 0);
        eng::log::info("1.Done Refilling Method Called.");
    } else {
        // Only the badge: 12 litres at 5 each show 60 here, while the cash itself is added later
        // in CRDoneFilling.
        hud().EarnMoney(sat_mul(fuelSold, fuelRatePerLitre), 2);
        eng::log::info("2.Done Refilling Method Called.");
    }
    // Set before the routine starts, so a level clock that asks right after this call already sees
    // the sale as open.
    m_salePending = true;
    start_routine(CRDoneFilling(fuelSold));
}

// The sale settles over two badge times plus the wait interval. Stock goes down after the first
// two waits, and cash, controls and the level's report follow after the third.
eng::Routine GasStation::CRDoneFilling(int fuelSold) {
    const float E = hud().earnedAnimationSpeed;
    const float W = hud().waitInterval;
    co_await eng::wait_seconds(E);
    co_await eng::wait_seconds(W);
    // The nozzle flies home during the wait below, while the fill view is still on.
    nozzle->DropNozzle();
    RemoveFuel(static_cast<float>(fuelSold));
    co_await eng::wait_seconds(E);

    currentCar->fuelTank->game_object().set_active(false);
    GameManager& gm = *GameManager::instance;
    gm.AddCash(sat_mul(fuelRatePerLitre, fuelSold), 2);
    gm.SetControlsActive(true);
    hud().gameplay->set_active(true);
    currentCar->fuelingCamera->set_active(false);
    currentCar->outliner->set_enabled(false);
    m_salePending = false; // the report below decides the level
    // A running tutorial takes the report in place of the level, so one sale never advances both.
    if (TutorialManager* tutorial = TutorialManager::running())
        tutorial->TutrialUpdate();
    else if (gm.modesUpdates == modesUpdate::LevelsMode && gm.currentLevel)
        gm.currentLevel->UpdateData();
    barrier->GoUp();
}

// The amount is kept until Filled adds it to the stock, so a second Dispatch before then would
// replace it.
void GasStation::Dispatch(int price, float amount) {
    c_price = price;
    c_amouunt = amount;
    truck->game_object().set_active(true);
    truck->Go();
}

void GasStation::FillFuel() {
    start_routine(CRFillFuel());
}

eng::Routine GasStation::CRFillFuel() {
    GameManager::instance->SetControlsActive(false);
    if (supplyPipe) supplyPipe->set_active(true);
    if (supplyCamera) supplyCamera->set_active(true);
    if (fillingUI) fillingUI->set_active(playing_level_rules().filling_panel_during_delivery);
    co_await eng::wait_seconds(0.5f);
    eng::log::info("Outside");
    // Passes one frame at a time until two seconds of game time are used up; with the waits around
    // it the routine lasts about five seconds.
    for (float left = 2.f; left > 0.f; left -= eng::time().delta_time) {
        eng::log::info("Inside Loop");
        co_await eng::next_frame();
    }
    co_await eng::wait_seconds(2.5f);
    // In StoryMode the routine ends the delivery itself; in other modes Filled has to be called
    // from elsewhere, as Filler does when its count ends.
    if (story_mode()) Filled();
}

void GasStation::Filled() {
    // A staged delivery returns here with no fuel added, the pipe still showing and the store
    // still marked as in progress.
    if (playing_level_rules().delivery_in_stages) {
        eng::log::info("Filled Tank with Progess Level 2");
        if (supplyCamera) supplyCamera->set_active(false);
        if (fillingUI) fillingUI->set_active(false);
        GameManager::instance->SetControlsActive(true);
        truck->Pause();
        fuelStore->SupplyInProgress(true);
        return;
    }
    eng::log::info("Filled Tank");
    // Adds the dispatched amount, not the Filler's count, which can stop up to a litre higher for
    // a fractional deal; the gauge update that follows shows the real stock.
    AddFuel(c_amouunt);
    if (supplyPipe) supplyPipe->set_active(false);
    if (supplyCamera) supplyCamera->set_active(false);
    if (fillingUI) fillingUI->set_active(false);
    GameManager::instance->SetControlsActive(true);
    truck->Resume();
    fuelStore->SupplyInProgress(false);
}

} // namespace game
