/*
 * Keeps the first instance across scene changes and, at start, copies the level number from
 * DataManager into both PlayerProgress and the preference store.
 */
#include "game/core/player_progress_manager.h"

#include "engine/prefs.h"
#include "engine/world.h"
#include "game/core/data_manager.h"

namespace game {

void PlayerProgressManager::awake() {
    if (Instance && Instance.get() != this) {
        eng::destroy(this);
        return;
    }
    Instance = this;
    game_object().dont_destroy_on_load();
}

void PlayerProgressManager::start() {
    // A duplicate that still reaches start leaves the stored number alone.
    if (Instance.get() != this) return;
    PlayerProgress = DataManager::Get().GetLevelNum();
    eng::Prefs::get().set_int("PlayerProgress", PlayerProgress);
}

} // namespace game
