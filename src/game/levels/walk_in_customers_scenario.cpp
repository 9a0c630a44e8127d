/*
 * Runs the level from the opening lock to the OK click: start() switches the controls off, and the
 * click hides the objective popup, switches them on and may set the spawner going. The other
 * methods are separate switches that rely on nothing start() sets up.
 */
#include "game/levels/walk_in_customers_scenario.h"

#include "engine/log.h"
#include "game/actors/car_spawner.h"
#include "game/actors/pasenger_spawner.h"
#include "game/equipment/filler.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"
#include "game/levels/scenario_steps.h"

namespace game {

void Level_14::start() {
    if (playerPosition) scenario::place_player(*playerPosition, false);
    if (carSpawner) carSpawner->passengerOut = passengerOut;
    scenario::set_controls(false);
    // The counter is a zero-based index: with two objectives, 0 and 1 can show text, while 2 or -1
    // shows none.
    if (missionCounter >= 0 && missionCounter < static_cast<int>(objectives.size()) &&
        !objectives[static_cast<size_t>(missionCounter)].empty())
        scenario::show_objective(objectives[static_cast<size_t>(missionCounter)]);
    // The listener may run much later, so it tests self before reading members; without
    // `passengers`, OK only closes the popup and returns the controls.
    eng::Ref<Level_14> self = this;
    if (ok)
        ok->on_click.add_listener([self] {
            GameManager::instance->userInterface->objectivesPopUp->set_active(false);
            scenario::set_controls(true);
            if (self && self->passengers && self->pasenger_Spawner) self->pasenger_Spawner->Spawn_Pass();
        });
}

void Level_14::ActiveMainCamera(bool value) {
    if (refuellingCamera) refuellingCamera->set_active(value);
    GameManager::instance->userInterface->CloseMarket();
}

void Level_14::Controls(bool value) {
    scenario::set_controls(value);
}

void Level_14::TimeControOff(bool value) {
    start_routine(waitControl(value));
}

// Switching on and switching off both wait the same second.
eng::Routine Level_14::waitControl(bool value) {
    co_await eng::wait_seconds(1.f);
    scenario::set_controls(value);
}

void Level_14::StartFilling() {
    if (filler)
        filler->Fill();
    else
        eng::log::error("Level_14: no storage refill counter in this level");
}

void Level_14::ActiveHuds() {
    for (const eng::Ref<eng::GameObject>& nav : allHudNavs)
        if (nav) nav->set_active(true);
}

} // namespace game
