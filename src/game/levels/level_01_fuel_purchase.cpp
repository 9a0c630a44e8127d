#include "game/levels/level_01_fuel_purchase.h"

#include "engine/log.h"
#include "game/core/number_text.h"
#include "game/core/save_manager.h"
#include "game/equipment/car_tank.h"
#include "game/equipment/filler.h"
#include "game/equipment/fuel_supply_context.h"
#include "game/equipment/gas_station.h"
#include "game/equipment/pc.h"
#include "game/hud/filling_panel.h"
#include "game/hud/fuel_store.h"
#include "game/levels/level_03_restocking.h"
#include "game/levels/scenario_steps.h"

namespace game {

using namespace delivery;

namespace {
void disable_pc(const eng::Ref<eng::GameObject>& pc) {
    if (!pc) return;
    if (PC* computer = pc->get_component<PC>()) computer->set_enabled(false);
}

// The fill button's marker: shown once pressing the button pours a delivery in.
void mark_fill_button(const eng::Ref<eng::GameObject>& button, bool value) {
    if (!button) return;
    if (eng::GameObject* marker = button->find("FillButtonMarker")) marker->set_active(value);
}

void show_idle_supply() {
    FuelStore& store = *FuelStore::Instance;
    set_active(store.supplyInProgressGO, false);
    set_active(store.supplyNotInProgress, true);
}
} // namespace

void Level_12::awake() {
    if (!Instance) Instance = this;
    if (Filler* own = get_component<Filler>()) filler = own;

    // One listener, chosen by the authored start flags, for the whole level.
    eng::Ref<Level_12> self = this;
    void (Level_12::*listener)() = nullptr;
    if (DeliveryBoy_IsOnLeave)
        listener = &Level_12::computer_listener;
    else if (Secondary_Task)
        listener = &Level_12::tanker_listener;
    else if (Third_Task)
        listener = &Level_12::fill_button_listener;

    if (listener) {
        ok->on_click.add_listener([self, listener] {
            if (self) (self.get()->*listener)();
        });
    } else if (FuelStore* store = FuelStore::Instance.get()) {
        set_active(store->supplyNotInProgress, false);
    }
}

void Level_12::on_enable() {
    set_active(Push_Button, true);
    mark_fill_button(Push_Button, false);
    set_active(Primary_footPrinters, true);
}

void Level_12::on_disable() {
    set_active(Push_Button, false);
}

void Level_12::start() {
    scenario::place_player(*playerPosition, true);
    scenario::set_controls(false);
    scenario::lower_stock_for_restock();
    set_active(hud().objectivesPopUp, false);
}

void Level_12::computer_listener() {
    set_active(hud().objectivesPopUp, false);
    scenario::set_controls(true);
    set_active(pc, true);
    DeliveryBoy_IsOnLeave = false;
}

void Level_12::tanker_listener() {
    show_idle_supply();
    disable_pc(pc);
    set_active(hud().objectivesPopUp, false);
    scenario::set_controls(true);
    set_active(Secondary_footPrinters, true);
}

void Level_12::fill_button_listener() {
    scenario::place_player(*playerPosition, false);
    set_active(gas->supplyCamera, false);
    set_active(gas->fillingUI, false);
    show_idle_supply();
    disable_pc(pc);
    set_active(hud().objectivesPopUp, false);
    scenario::set_controls(true);
    set_active(ThirdFootprints, true);
}

void Level_12::enablePrimary_Objective() {
    scenario::show_objective(scenario::storage_level_line() + ": " + Primary_objective_Level);
    Primary_Task = true;
}

void Level_12::enableSecondary_Objective() {
    set_active(Primary_footPrinters, false);
    Primary_Task = false;
    scenario::show_objective(Secondary_objective_Level);
    Secondary_Task = true;
}

void Level_12::deal_chosen() {
    enableSecondary_Objective();
    // The market closes at once and the cash goes only at the road: the
    // objective says what was ordered and when it is paid.
    if (FuelStore* store = FuelStore::Instance.get())
        if (const FuelDeal* deal = store->selected_deal())
            scenario::show_objective(
                "Ordered " + float_text(deal->amount) + " L for " + int_text(deal->price) +
                ": you pay the tanker driver when you meet him. " + Secondary_objective_Level);
    set_active(Secondary_footPrinters, true);
}

void Level_12::enableThird_Objective() {
    set_active(gas->supplyCamera, false);
    set_active(gas->fillingUI, false);
    set_active(ThirdFootprints, false);
    scenario::show_objective(Third_objective_Level);
    Secondary_Task = false;
    Third_Task = true;
    mark_fill_button(Push_Button, true);
    // The tanker has filled the storage: the fill button may pour its delivery in.
    if (Push_Button)
        for (CarTank* button : Push_Button->get_components_in_children<CarTank>(true))
            if (button->IsPushed) button->deliveryWaiting = true;
}

void Level_12::pour_delivery() {
    start_routine(pour());
}

eng::Routine Level_12::pour() {
    // The storage panel opens only now, with the count running at once: the
    // press was the player's go, so the panel's own Fill button stays away.
    // The way to the button has served.
    mark_fill_button(Push_Button, false);
    set_active(ThirdFootprints, false);
    if (gas && gas->fillingUI) {
        gas->fillingUI->set_active(true);
        if (auto* panel = gas->fillingUI->get_component<FillingPanel>())
            if (panel->fillButton) panel->fillButton->game_object().set_active(false);
    }
    eng::Ref<Filler> counter = filler;
    eng::Ref<GasStation> station = gas;
    if (counter) {
        counter->Fill();
        co_await eng::wait_until([&counter] { return !counter || !counter->counting(); });
    }
    // The count's end closed the panel (and handed the controls back): the
    // delivery is stored now, at the figure the gauge has reached.
    scenario::set_controls(false);
    if (station) station->AddFuel(station->c_amouunt);
    // What happened, at the figure the gauge shows (a delivery need not fill it).
    hud().ShowMessageWithText(Fourth_objective_Level + ": " + float_text(SaveManager::Instance().Gas()) +
                              " of 200 L.");
    co_await eng::wait_seconds(0.5f);
    UpdateData();
}

void Level_12::enableFourth_Objective() {
    scenario::show_objective(Fourth_objective_Level);
}

void Level_12::PushUpdateOFLevel12() {
    gas->AddFuel(gas->c_amouunt);
    current_level().UpdateData();
}

void Level_12::UpdateData() {
    if (!Third_Task) return;
    Third_Task = false;
    hud().GameCompleted();
}

void Level_12::ActiveMainCamera(bool value) {
    scenario::refuelling_camera(*mainCameraRefueling, value);
    // The driver is paid and drives in: the road is behind the player now.
    if (value && Secondary_Task)
        scenario::keep_objective(
            "The tanker driver is paid: the tanker drives to the storage and connects its hose.");
}

void Level_12::UiAnims() {
    scenario::play_deal_guidance(dealsBut, nonUsed);
}

void Level_12::DeactiveControl(bool value) {
    scenario::set_controls(value);
}

void Level_12::TimeControOff(bool value) {
    start_routine(scenario::short_controls_switch(value));
}

void Level_12::StartFilling() {
    filler->Fill();
}

} // namespace game
