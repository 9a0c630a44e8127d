/*
 * Lowers the storage stock, guides the player to order fuel and ends the level on the refill
 * report. The stock lives in SaveManager, not in the level: start() reduces it there, and both the
 * HUD gauge and the objective texts read it back, so they agree as long as the text is built after
 * the reduction. The scenario functions hold no level state and take what they need as arguments,
 * while the Refuel_Level methods mostly pass their own fields on to them.
 */
#include "game/levels/level_03_restocking.h"

#include <string>

#include "engine/log.h"
#include "engine/tween/tween_animation.h"
#include "game/core/number_text.h"
#include "game/core/save_manager.h"
#include "game/equipment/filler.h"
#include "game/equipment/fuel_supply_context.h"
#include "game/gameplay/mission_define.h"
#include "game/levels/scenario_steps.h"

namespace game {

using namespace delivery;

namespace scenario {

// The test is strict: 70 stays 70, while 75 drops to 15 and 200 to 140, so the result is always
// above 10 when 60 is taken. The gauge is updated last because it is handed the reduced figure.
void lower_stock_for_restock() {
    SaveManager& save = SaveManager::Instance();
    if (save.Gas() <= 70.f) return;
    save.RemoveGas(60.f);
    hud().UpdateFuel(save.Gas());
}

std::string storage_level_line() {
    return "The storage is down to " + float_text(SaveManager::Instance().Gas()) + " L of 200 L";
}

// Empty entries are skipped in both lists, and a deal button without a tween animation is left as
// it is.
void play_deal_guidance(const std::vector<eng::Ref<eng::ui::Button>>& deals,
                        const std::vector<eng::Ref<eng::ui::Button>>& unused) {
    for (auto& button : deals)
        if (button)
            if (auto* anim = button->get_component<eng::tween::TweenAnimation>()) anim->play();
    for (auto& button : unused)
        if (button) button->interactable = false;
}

eng::Routine short_controls_switch(bool value) {
    eng::log::info(value ? "True" : "False");
    co_await eng::wait_seconds(0.3f);
    set_controls(value);
}

} // namespace scenario

void Refuel_Level::awake() {
    // A Filler on the level's own object takes precedence over the authored one; without it, the
    // authored reference stays.
    if (Filler* own = get_component<Filler>()) filler = own;
    eng::Ref<Refuel_Level> self = this;
    ok->on_click.add_listener([self] {
        if (!self) return;
        set_active(hud().objectivesPopUp, false);
        scenario::set_controls(true);
        set_active(self->footPrinters, true);
        set_active(self->pc, true);
    });
}

void Refuel_Level::start() {
    scenario::place_player(*playerPosition, true);
    set_active(mainCutscene, true);
    scenario::set_controls(false);
    scenario::lower_stock_for_restock();

    const int level = progress_level();
    std::string flag = "none";
    if (mission_Define* mission = get_component<mission_Define>()) {
        // The lower bound is tested before the cast, as a negative level would turn into a huge
        // index. A level outside the list logs "False"; "none" means there is no mission
        // component.
        const auto& flags = mission->missionchecker;
        flag = level >= 0 && level < static_cast<int>(flags.size()) && flags[static_cast<size_t>(level)]
                   ? "True"
                   : "False";
    }
    eng::log::info("Refuel_Level mission flag of level " + std::to_string(level) + ": " + flag);
}

void Refuel_Level::UpdateData() {
    if (!refille) return;
    scenario::request_completion();
    // The refill has come: the objective panel says so up to the result, at
    // the figure stored right after this report.
    start_routine([]() -> eng::Routine {
        co_await eng::next_frame();
        scenario::keep_objective(
            "The delivery is in the storage: " + float_text(SaveManager::Instance().Gas()) + " of 200 L.");
    }());
}

void Refuel_Level::ActiveMainCamera(bool value) {
    scenario::refuelling_camera(*mainCameraRefueling, value);
    // The deal is bought and the tanker on its way: the storage is no longer
    // waiting for an order.
    if (value) scenario::keep_objective("Fuel ordered: the tanker brings it to the storage.");
}

void Refuel_Level::UiAnims() {
    scenario::play_deal_guidance(dealsBut, nonUsed);
}

void Refuel_Level::enableObjective() {
    scenario::show_objective(scenario::storage_level_line() + ": " + objective_Level);
}

void Refuel_Level::DeactiveControl(bool value) {
    scenario::set_controls(value);
}

void Refuel_Level::TimeControOff(bool value) {
    start_routine(scenario::short_controls_switch(value));
}

// Needs filler to be set, by awake() or by authoring, since it is used without a test.
void Refuel_Level::StartFilling() {
    filler->Fill();
}

} // namespace game
