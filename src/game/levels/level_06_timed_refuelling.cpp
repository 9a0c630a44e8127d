/*
 * Sends cars down several lanes against a clock. The OK click calls Updatespawners(), which pairs
 * carSpawner, pathManager and spawnings by lane index, arms the timer and spawns the cars. Sale
 * reports come back through UpdateData(), while sale_pending() lets the timer ask whether a
 * finished fill still has its report to come. update() works apart from this and only hides the
 * clock behind a result panel.
 */
#include "game/levels/level_06_timed_refuelling.h"

#include <string>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/actors/car_spawner.h"
#include "game/equipment/filler.h"
#include "game/equipment/fuel_supply_context.h"
#include "game/equipment/gas_station.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/time_script.h"
#include "game/hud/ui_binding.h"
#include "game/levels/scenario_steps.h"
#include "game/levels/waiting_lane_markers.h"

namespace game {

using namespace delivery;

void MultipleFuel::awake() {
    eng::Ref<MultipleFuel> self = this;
    ok->on_click.add_listener([self] {
        if (!self) return;
        set_active(hud().objectivesPopUp, false);
        scenario::set_controls(true);
        self->Updatespawners();
    });
}

void MultipleFuel::start() {
    scenario::place_player(*playerPosition, true); // facing the pumps
    scenario::show_objective(objective);
    scenario::set_controls(false);
}

void MultipleFuel::update() {
    const auto* timer = get_component<TimeScript>();
    eng::GameObject* clock = timer ? timer->TimeUi.get() : nullptr;
    const GameManager* gm = GameManager::instance.get();
    const UIBinding* ui = gm ? gm->userInterface.get() : nullptr;
    // Without a timer, its clock object or a HUD there is nothing to switch, and m_clock_hidden
    // keeps its value.
    if (!clock || !ui) return;
    const bool result_up = (ui->levelCompleted && ui->levelCompleted->active_in_hierarchy()) ||
                           (ui->FailedLevel && ui->FailedLevel->active_in_hierarchy());
    if (result_up && clock->active_self()) {
        clock->set_active(false);
        m_clock_hidden = true;
    } else if (!result_up && m_clock_hidden) {
        clock->set_active(true);
        m_clock_hidden = false;
    }
}

void MultipleFuel::Updatespawners() {
    for (size_t i = 0; i < carSpawner.size(); ++i) {
        if (!carSpawner[i]) {
            eng::log::error("MultipleFuel: lane " + std::to_string(i) + " has no car spawner");
            continue;
        }
        CarSpawner& spawner = *carSpawner[i];
        // A lane without a path is logged but still sends its cars, with whatever path its spawner
        // already holds.
        if (i < pathManager.size())
            spawner.pathManager = pathManager[i];
        else
            eng::log::error("MultipleFuel: lane " + std::to_string(i) + " has no path");
        if (TimeScript* timer = get_component<TimeScript>()) {
            // A car whose fill ended before zero still counts: the clock
            // waits for its sale's report, which may complete the level.
            eng::Ref<MultipleFuel> self = this;
            // The hold test is set before the timer is enabled, so the timer has it from the
            // start. This runs for each lane that has a spawner and sets the same thing every
            // time; if no lane has one, the timer is not enabled here.
            timer->holdAtZero = [self] { return self && self->sale_pending(); };
            timer->set_enabled(true);
        }
        // A lane with no entry in spawnings gets no cars. With spawnings of 2 and 1, lane 0 gets
        // two cars and lane 1 gets one.
        const int cars = i < spawnings.size() ? spawnings[i] : 0;
        for (int k = 0; k < cars; ++k)
            spawner.Spawn(static_cast<float>(eng::rnd::range(15, 23)));
    }
}

void MultipleFuel::UpdateData() {
    if (!timedFuel) return;
    // The test comes first: report number totalFuellers + 1 completes.
    if (fuellerCount >= totalFuellers)
        scenario::request_completion();
    else
        fuellerCount += 1;
}

// One waiting lane is enough to hold the clock. Without the marker component the answer is false,
// so the clock is not held.
bool MultipleFuel::sale_pending() const {
    const auto* markers = get_component<WaitingLaneMarkers>();
    if (!markers) return false;
    for (const auto& lane : markers->lanes)
        if (lane && lane->sale_pending()) return true;
    return false;
}

std::string MultipleFuel::count_text() const {
    return "Cars " + std::to_string(fuellerCount) + "/" + std::to_string(totalFuellers + 1);
}

std::string MultipleFuel::progress_text() const {
    // The next step where a car waits, by pump number and side.
    const auto* markers = get_component<WaitingLaneMarkers>();
    // An empty guidance text leaves the count alone, without the dash.
    const std::string next = markers ? markers->guidance() : std::string();
    return count_text() + (next.empty() ? "" : " - " + next);
}

void MultipleFuel::ActiveMainCamera(bool value) {
    set_active(refuellingCamera, value);
    hud().CloseMarket();
}

void MultipleFuel::UiAnims() {
    throw NotImplemented("MultipleFuel.UiAnims: the method or operation is not implemented.");
}

void MultipleFuel::Controls(bool value) {
    scenario::set_controls(value);
}

void MultipleFuel::TimeControOff(bool value) {
    start_routine(waitControl(value));
}

// The value is a parameter, so the routine keeps its own copy over the one-second wait.
eng::Routine MultipleFuel::waitControl(bool value) {
    co_await eng::wait_seconds(1.f);
    scenario::set_controls(value);
}

// Needs filler to be assigned beforehand, as this class does not look one up itself.
void MultipleFuel::StartFilling() {
    filler->Fill();
}

} // namespace game
