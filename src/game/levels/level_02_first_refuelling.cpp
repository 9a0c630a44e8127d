/*
 * Runs the level through events rather than a per-frame update. start() locks the controls behind
 * the cut-scene, EObjective() waits for its end and shows the objective, and the OK click sends a
 * car and hands the controls back. From then on UpdateData() takes the refuelling reports and
 * compares count, the refuellings done, with m_carsSent, the cars sent, to decide whether another
 * car is due.
 */
#include "game/levels/level_02_first_refuelling.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/actors/car_spawner.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"
#include "game/levels/scenario_steps.h"

namespace game {

void Level_1::start() {
    scenario::place_player(*playerPosition, false);
    scenario::set_controls(false);
    startCutscene->set_active(true);
    eng::Ref<Level_1> self = this;
    ok->on_click.add_listener([self] { self->SpawnCars(); });
    ok->on_click.add_listener([self] {
        GameManager::instance->userInterface->objectivesPopUp->set_active(false);
        scenario::set_controls(true);
        self->ActivePoint();
    });
    start_routine(EObjective());
}

eng::Routine Level_1::EObjective() {
    // A destroyed cut-scene ends the wait just as a hidden one does, so the objective still
    // appears.
    co_await eng::wait_until([this] { return !startCutscene || !startCutscene->active_in_hierarchy(); });
    scenario::show_objective(text);
}

void Level_1::SpawnCars() {
    eng::log::info("Car Spawn Object");
    if (fuelLiter.empty()) {
        eng::log::error("Level_1: no fuel demands authored on '" + game_object().name + "'");
        return;
    }
    // With fuelNum at 0 or below, this cap does not apply.
    if (fuelNum > 0 && m_carsSent >= fuelNum) return; // every car the objective needs is on its way
    int index = eng::rnd::range(0, static_cast<int>(fuelLiter.size()));
    // Success is judged by the filled entries in spawns before and after the call: a Spawn that
    // adds none leaves m_carsSent alone, so a car that never came does not use up the cap.
    auto live = [this] {
        return std::count_if(carSpawner->spawns.begin(), carSpawner->spawns.end(),
                             [](const eng::Ref<eng::GameObject>& s) { return static_cast<bool>(s); });
    };
    const auto before = live();
    carSpawner->Spawn(fuelLiter[static_cast<size_t>(index)]);
    if (live() > before) ++m_carsSent;
}

void Level_1::UpdateData() {
    if (!fuelUpdate) return;
    if (footPrinters && footPrinters->active_self()) footPrinters->set_active(false);
    count += 1;
    if (count >= fuelNum) {
        scenario::request_completion();
        return;
    }
    // The walk-in triggers lie on the trail to the pump; whoever came another
    // way has no car left to refuel: send the next one (once the objective's
    // OK has started sending cars).
    if (m_carsSent > 0 && m_carsSent <= count) SpawnCars();
}

std::string Level_1::progress_text() const {
    return "Cars " + std::to_string(count) + "/" + std::to_string(fuelNum);
}

void Level_1::ActiveMainCamera(bool value) {
    scenario::refuelling_camera(*refuelingCamera, value);
}

void Level_1::UiAnims() {
    throw NotImplemented("Level_1.UiAnims: the method or operation is not implemented.");
}

// The value goes straight through: true turns the controls on.
void Level_1::DeactiveControl(bool value) {
    scenario::set_controls(value);
}

void Level_1::TimeControOff(bool value) {
    start_routine(waitControl(value));
}

eng::Routine Level_1::waitControl(bool value) {
    eng::log::info(value ? "True" : "False");
    co_await eng::wait_seconds(0.3f);
    scenario::set_controls(value);
}

void Level_1::StartFilling() {
    // The first refuelling level authors no storage refill counter.
    eng::log::error("Level_1: no storage refill counter in this level");
}

void Level_1::ActivePoint() {
    if (pointHud) pointHud->set_active(true);
}

} // namespace game
