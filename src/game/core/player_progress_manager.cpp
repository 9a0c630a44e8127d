/*
 * Keeps one holder of the current level number alive across scene loads. Its start copies the
 * stored level into the field and the preference, while choose_level writes the store first and
 * then updates a holder if there is one.
 */
#include "game/core/player_progress_manager.h"

#include "engine/prefs.h"
#include "engine/world.h"
#include "game/core/data_manager.h"
#include "game/core/shared_pref.h"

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
    // A duplicate rejected in awake must not write the preference.
    if (Instance.get() != this) return;
    PlayerProgress = DataManager::Get().GetLevelNum();
    eng::Prefs::get().set_int(SharedPref::PlayerProgress, PlayerProgress);
}

void choose_level(int number) {
    // Before any scene (the command line) there is no DataManager yet: its key directly.
    if (DataManager* dm = DataManager::dataManager.get())
        dm->SetLevel(number);
    else
        eng::Prefs::get().set_int(DataManager::kLevelKey, number);
    // With no holder yet, the stored number is enough, since start reads it later.
    if (PlayerProgressManager* holder = PlayerProgressManager::Instance.get())
        holder->PlayerProgress = number;
}

} // namespace game
