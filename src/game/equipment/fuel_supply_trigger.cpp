/*
 * Turns the player's arrival at the tanker into a paid delivery. The deal chosen in the store sets
 * the cash taken, and its price and amount go on to the station, whose Dispatch sends the truck.
 */
#include "game/equipment/fuel_supply_trigger.h"

#include <string>

#include "engine/log.h"
#include "game/equipment/fuel_supply_context.h"
#include "game/equipment/gas_station.h"
#include "game/gameplay/delivery_stages.h"
#include "game/hud/fuel_store.h"

namespace game {

using namespace delivery;

void PathVanisher::awake() {
    if (!Instance) Instance = this;
}

void PathVanisher::on_trigger_enter(eng::Collider& other) {
    if (other.game_object().tag != "Player") return;
    eng::log::info("Drive the Truck!");
    set_active(Parent, false);

    DeliveryStages* stages = DeliveryStages::playing();
    // The guide marks are hidden whenever the player enters, but cash is taken only while the
    // stage waits at the tanker.
    if (!stages || !stages->waiting_at_tanker()) return;
    eng::log::info("I m Pressing");
    FuelStore& store = *FuelStore::Instance;
    const FuelDeal* deal = store.selected_deal();
    if (!deal) {
        eng::log::error("PathVanisher: the fuel store has no deal " + std::to_string(store.deal));
        return;
    }
    // A copy, so that payment, message and dispatch use the same deal even if the store's
    // selection changes during these calls.
    const FuelDeal d = *deal;
    GameManager& gm = *GameManager::instance;
    gm.RemoveCash(d.price);
    // The cash goes here, at the road: say where it went.
    if (gm.userInterface)
        gm.userInterface->ShowMessageWithText("Paid the tanker driver " + std::to_string(d.price) + ".");
    store.SupplyInProgress(true);
    GasStation::instance->Dispatch(d.price, d.amount);
    if (gm.modesUpdates != modesUpdate::StoryMode) current_level().ActiveMainCamera(true);
}

} // namespace game
