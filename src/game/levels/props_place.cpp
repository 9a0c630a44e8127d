/*
 * Runs the prop-placing scenario: start() places the player, shows the current objective and keeps
 * the controls off until the OK button is clicked, and UpdateData counts reports until it requests
 * completion.
 */
#include "game/levels/props_place.h"

#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"
#include "game/levels/scenario_steps.h"

namespace game {

void PropsPlace::start() {
    if (playerPosition) scenario::place_player(*playerPosition, true);
    Controls(false);
    enable_Objective();
    if (ok)
        ok->on_click.add_listener([] {
            GameManager::instance->userInterface->objectivesPopUp->set_active(false);
            scenario::set_controls(true);
        });
}

void PropsPlace::enable_Objective() {
    // An index outside the list, like an empty text, leaves the pop-up untouched.
    if (missionCounter < 0 || missionCounter >= static_cast<int>(objectives.size())) return;
    const std::string& text = objectives[static_cast<size_t>(missionCounter)];
    if (text.empty()) return;
    scenario::show_objective("");
    scenario::show_objective(text);
}

void PropsPlace::Controls(bool value) {
    scenario::set_controls(value);
}

// With totalMissions 2 and a counter from 0, two reports raise the counter to 2 and the third
// requests completion.
void PropsPlace::UpdateData() {
    if (!propsPick) return;
    if (missionCounter >= totalMissions) {
        scenario::request_completion();
        return;
    }
    missionCounter += 1;
}

void PropsPlace::ActiveMainCamera(bool) {
    throw NotImplemented("PropsPlace.ActiveMainCamera: the method or operation is not implemented.");
}

} // namespace game
