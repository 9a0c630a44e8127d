/*
 * Completes the level through the HUD when the component is enabled, provided the definer's flag
 * at the game manager's testLevelNum is set. The flags are read from mission_Definer, not from
 * this component's own list.
 */
#include "game/gameplay/mission_define.h"

#include <string>

#include "engine/log.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"

namespace game {

void mission_Define::on_enable() {
    GameCompleted();
}

void mission_Define::GameCompleted() {
    const std::string where = "mission_Define on '" + game_object().name + "'";
    mission_Define* definer = mission_Definer.get();
    GameManager* gm = GameManager::instance.get();
    if (!definer || !gm) {
        eng::log::error(where + ": " + (definer ? "there is no game manager" : "no mission_Definer is set"));
        return;
    }
    const auto& flags = definer->missionchecker;
    int index = gm->testLevelNum; // used whether or not testLevel is set
    // An index outside the list is reported, while a flag that is merely off ends the call
    // quietly.
    if (index < 0 || index >= static_cast<int>(flags.size())) {
        eng::log::error(where + ": no mission flag at index " + std::to_string(index));
        return;
    }
    if (!flags[static_cast<size_t>(index)]) return;
    UIBinding* ui = GameManager::current_hud(where);
    if (!ui) return;
    ui->complete_level();
}

} // namespace game
