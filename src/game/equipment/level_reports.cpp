/*
 * Each function fetches the game manager anew and tests it before use, so callers need no checks;
 * without a manager, story_mode answers false.
 */
#include "game/equipment/level_reports.h"

#include "game/gameplay/game_manager.h"

namespace game {

void report_update_data() {
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->currentLevel) gm->currentLevel->UpdateData();
}

void report_ui_anims() {
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->currentLevel) gm->currentLevel->UiAnims();
}

bool story_mode() {
    GameManager* gm = GameManager::instance.get();
    return gm && gm->modesUpdates == modesUpdate::StoryMode;
}

} // namespace game
