/*
 * Sets up play in the gameplay scene and carries out its cash changes. awake publishes the
 * instance and, in level mode, repairs the stored level number; start then turns on the tutorial
 * or leads to levelStart, which picks a level object and hands it to start_level_object. That step
 * leaves the scenario in currentLevel, which UpdateAnims depends on. The cash operations pass the
 * result of change_cash to show_cash, so the HUD follows the balance.
 */
#include "game/gameplay/game_manager.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "game/audio/sound_manager.h"
#include "game/core/cash_account.h"
#include "game/core/cash_math.h"
#include "game/core/data_manager.h"
#include "game/core/inventory_system.h"
#include "game/core/player_progress_manager.h"
#include "game/core/save_manager.h"
#include "game/hud/ui_binding.h"

namespace game {

void GameManager::awake() {
    instance = this;
    eng::set_time_scale(1.f); // the end-of-level sequences leave it at 0
    // Repaired before any first frame, so the HUD reports the level that is played.
    if (modesUpdates == modesUpdate::LevelsMode && !testLevel && !levels.empty()) repaired_level_number();
}

// Callers must check that levels is not empty, because std::clamp needs its upper bound to be at
// least 1. With 12 levels, a stored 15 becomes 12 and a stored 0 becomes 1. The repaired number is
// written back, so a second call finds it in range and logs nothing.
int GameManager::repaired_level_number() {
    const int count = static_cast<int>(levels.size());
    DataManager& dm = DataManager::Get();
    int n = dm.GetLevelNum();
    if (n < 1 || n > count) {
        // A damaged or edited store: play the nearest level and repair the key.
        int fixed = std::clamp(n, 1, count);
        eng::log::error("GameManager: the stored level number " + std::to_string(n) + " is outside 1.." +
                        std::to_string(count) + "; playing level " + std::to_string(fixed));
        n = fixed;
        dm.SetLevel(n);
    }
    return n;
}

void GameManager::start() {
    if (modesUpdates == modesUpdate::LevelsMode) {
        if (testLevel) {
            // A test level skips both the tutorial check and the short delay.
            levelStart();
        } else if (DataManager::Get().initStart() != 1 && tutorialManager) {
            tutorialManager->set_active(true); // the tutorial runs instead of a level
        } else {
            invoke("levelStart", 0.1f, [this] { levelStart(); });
        }
    }
    show_cash(SaveManager::Instance().Cash());
    // The gameplay music is quieter by its own loudness; the player's music
    // setting stays as they chose it.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBG(SoundName::GamePlay);
    eng::log::info(std::to_string(DataManager::Get().GetCash()));
}

void GameManager::levelStart() {
    const int count = static_cast<int>(levels.size());
    if (count == 0) {
        eng::log::error("GameManager: the scene has no level objects; no level was started");
        return;
    }
    if (testLevel) {
        // This index counts from 0, unlike the stored level number, so it is passed on without
        // subtracting 1.
        int index = testLevelNum;
        if (index < 0 || index >= count) {
            index = std::clamp(index, 0, count - 1);
            eng::log::error("GameManager: testLevelNum " + std::to_string(testLevelNum) + " is outside 0.." +
                            std::to_string(count - 1) + "; starting element " + std::to_string(index));
        }
        start_level_object(index);
        return;
    }
    int n = repaired_level_number();
    if (PlayerProgressManager* progress = PlayerProgressManager::Instance.get()) progress->PlayerProgress = n;
    eng::log::info("DataManager.dataManager.GetLevelNum()  " + std::to_string(n));
    // Level numbers start at 1 and elements at 0: for level 3, element 2 is left alone here and
    // the others are switched off before it starts.
    for (int i = 0; i < count; ++i)
        if (i != n - 1 && levels[static_cast<size_t>(i)]) levels[static_cast<size_t>(i)]->set_active(false);
    start_level_object(n - 1);
}

void GameManager::start_level_object(int index) {
    eng::GameObject* level = levels[static_cast<size_t>(index)].get();
    if (!level) {
        // Clears any earlier scenario, so UpdateAnims reports the missing level instead of
        // animating an old one.
        currentLevel.reset();
        eng::log::error("GameManager: level object " + std::to_string(index + 1) +
                        " is missing; no level was started");
        return;
    }
    level->set_active(true);
    // Looked up by interface, so any scenario class works. While set_active runs above,
    // currentLevel still holds its previous value.
    currentLevel = level->get_component<ILevels>();
    if (!currentLevel)
        eng::log::error("GameManager: level object '" + level->name + "' has no level scenario");
}

void GameManager::Init() {
    if (InventorySystem* inventory = inventorySystem.get()) {
        inventory->Initialize();
        if (SaveManager::Instance().FirstTime()) {
            for (auto& product : productsAtFirstLaunch)
                inventory->Add(product, 1);
            // Cleared only after the goods are added, so the grant is made once and a scene
            // without an inventory does not use it up.
            SaveManager::Instance().NotFirstTime();
        }
    } else {
        // The first-launch goods wait for a scene that has the shop's stock.
        eng::log::error("GameManager: no inventory system; the shop stock was not loaded");
    }
    show_cash(SaveManager::Instance().Cash());
}

void GameManager::SetControlsActive(bool value) {
    UIBinding* ui = userInterface.get();
    if (!ui || !ui->controls) {
        eng::log::error("GameManager.SetControlsActive: the HUD has no on-screen controls");
        return;
    }
    ui->controls->set_active(value);
}

void GameManager::AddCash(int amount, int tip) {
    // Widened before adding, so two large int values cannot overflow: 2,000,000,000 plus a tip of
    // 500,000,000 still gives the true sum.
    show_cash(change_cash(int64_t{amount} + tip));
}

void GameManager::AddRewardedCash(int amount) {
    // The reward pays double: an amount of 50 adds 100.
    show_cash(change_cash(2 * int64_t{amount}));
}

void GameManager::RemoveCash(int amount) {
    // Takes a positive amount and negates it in 64 bits, where even the lowest int has a positive
    // counterpart.
    show_cash(change_cash(-int64_t{amount}));
}

void GameManager::UpdateAnims() {
    if (!currentLevel) {
        eng::log::error("GameManager.UpdateAnims: there is no current level");
        return;
    }
    currentLevel->UiAnims();
}

UIBinding* GameManager::current_hud(std::string_view caller) {
    GameManager* gm = instance.get();
    UIBinding* ui = gm ? gm->userInterface.get() : nullptr;
    if (!ui)
        eng::log::error(std::string(caller) + ": " +
                        (gm ? "the game manager has no HUD" : "there is no game manager"));
    return ui;
}

void GameManager::show_cash(int amount) {
    // A missing HUD is passed over without an error line; the balance has already been changed by
    // then.
    if (UIBinding* ui = userInterface.get()) ui->UpdateCurrencyTexts(amount);
}

} // namespace game
