#include "game/hud/fuel_store.h"

#include <string>

#include "engine/log.h"
#include "engine/ui/text.h"
#include "game/core/number_text.h"
#include "game/core/save_manager.h"
#include "game/equipment/fuel_supply_context.h"
#include "game/equipment/gas_station.h"
#include "game/gameplay/delivery_stages.h"
#include "game/gameplay/level_rules.h"

namespace game {

using namespace delivery;

void FuelStore::awake() {
    if (!Instance) Instance = this;
    eng::log::info(std::to_string(progress_level()) + " Player Progress");
}

const FuelDeal* FuelStore::selected_deal() const {
    if (deal < 0 || deal >= static_cast<int>(deals.size())) return nullptr;
    return &deals[static_cast<size_t>(deal)];
}

void FuelStore::BuyDeal(int index) {
    if (sip || index < 0 || index >= static_cast<int>(deals.size())) return;
    deal = index;
    const FuelDeal d = deals[static_cast<size_t>(index)];
    UIBinding& ui = hud();

    if (SaveManager::Instance().Cash() < d.price) {
        set_active(ui.notEnoughCash, true);
        return;
    }
    GasStation* station = GasStation::instance.get();
    if (!station) {
        eng::log::error("FuelStore: no gas station in this scene to deliver to");
        return;
    }
    // A deal that would exactly fill the storage does not fit either.
    if (!(d.amount < station->fuelCapacity - station->Fuel())) {
        // Says how much room there is, so the next choice is not a guess.
        if (ui.fuelFilledAlready)
            if (auto* label = ui.fuelFilledAlready->get_component_in_children<eng::ui::Text>(true))
                label->text = "This deal does not fit into the storage: " + float_text(station->Fuel()) +
                              " of " + float_text(station->fuelCapacity) + " L are in it.";
        set_active(ui.fuelFilledAlready, true);
        return;
    }

    if (playing_level_rules().delivery_in_stages) {
        DeliveryStages* stages = DeliveryStages::playing();
        if (!stages) {
            eng::log::error("FuelStore: the level being played has no delivery stages");
            return;
        }
        ui.CloseMarket();
        stages->deal_chosen();
        return; // charged when the player reaches the tanker
    }

    GameManager& gm = *GameManager::instance;
    gm.RemoveCash(d.price);
    // The market closes with the delivery's view: the sale is said at once.
    ui.ShowMessageWithText("Bought " + float_text(d.amount) + " L for " + int_text(d.price) + ".");
    SupplyInProgress(true);
    station->Dispatch(d.price, d.amount);
    if (gm.modesUpdates == modesUpdate::LevelsMode) {
        if (gm.currentLevel)
            gm.currentLevel->ActiveMainCamera(true);
        else
            eng::log::error("FuelStore: no level is playing to show the delivery");
    }
}

void FuelStore::SupplyInProgress(bool flag) {
    // The two indicators share one place on the fuel tab: one at a time.
    set_active(supplyInProgressGO, flag);
    set_active(supplyNotInProgress, !flag);
    sip = flag;
}

} // namespace game
