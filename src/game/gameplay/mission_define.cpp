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
    const auto& flags = mission_Definer->missionchecker;
    int index = GameManager::instance->testLevelNum; // used whether or not testLevel is set
    if (index < 0 || index >= static_cast<int>(flags.size())) {
        eng::log::error("mission_Define on '" + game_object().name + "': no mission flag at index " +
                        std::to_string(index));
        return;
    }
    if (!flags[static_cast<size_t>(index)]) return;
    UIBinding& ui = *GameManager::instance->userInterface;
    ui.completed = true;
    ui.start_routine(ui.waitForCompletion());
}

} // namespace game
