/*
 * Carries out the shared steps on the HUD and player held by GameManager::instance. None of those
 * pointers is checked, so the manager, its player and its HUD must exist before a level calls in
 * here.
 */
#include "game/levels/scenario_steps.h"

#include "engine/log.h"
#include "engine/ui/text.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"
#include "game/player/player.h"

namespace game::scenario {
namespace {
UIBinding& hud() {
    return *GameManager::instance->userInterface;
}
} // namespace

void place_player(const eng::GameObject& marker, bool with_rotation) {
    eng::GameObject& body = GameManager::instance->player->game_object();
    body.transform.set_position(marker.transform.position());
    if (with_rotation) body.transform.set_rotation(marker.transform.rotation());
}

void set_controls(bool value) {
    hud().controls->set_active(value);
}

void show_objective(const std::string& text) {
    eng::GameObject& popup = *hud().objectivesPopUp;
    // The search includes inactive objects, as the pop-up may still be hidden, and the text is set
    // before it is shown.
    if (auto* label = popup.get_component_in_children<eng::ui::Text>(true)) label->text = text;
    popup.set_active(true);
}

void keep_objective(const std::string& text) {
    eng::GameObject& popup = *hud().objectivesPopUp;
    if (auto* label = popup.get_component_in_children<eng::ui::Text>(true)) label->text = text;
}

void refuelling_camera(eng::GameObject& camera, bool value) {
    // Runs when the camera is switched off as well as on.
    hud().CloseMarket();
    camera.set_active(value);
}

void request_completion() {
    hud().complete_level();
}

} // namespace game::scenario
