#include "game/gameplay/game_manager.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "game/audio/sound_manager.h"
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
}

void GameManager::start() {
    if (modesUpdates == modesUpdate::LevelsMode) {
        if (testLevel) {
            levelStart();
        } else if (DataManager::dataManager->initStart() != 1 && tutorialManager) {
            tutorialManager->set_active(true); // the tutorial runs instead of a level
        } else {
            invoke("levelStart", 0.1f, [this] { levelStart(); });
        }
    }
    show_cash(SaveManager::Instance().Cash());
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayBG(SoundName::GamePlay);
        sound->SetMusicLevel(0.14f);
    }
    eng::log::info(std::to_string(DataManager::dataManager->GetCash()));
}

void GameManager::levelStart() {
    const int count = static_cast<int>(levels.size());
    if (count == 0) {
        eng::log::error("GameManager: the scene has no level objects; no level was started");
        return;
    }
    if (testLevel) {
        int index = testLevelNum;
        if (index < 0 || index >= count) {
            index = std::clamp(index, 0, count - 1);
            eng::log::error("GameManager: testLevelNum " + std::to_string(testLevelNum) + " is outside 0.." +
                            std::to_string(count - 1) + "; starting element " + std::to_string(index));
        }
        levels[static_cast<size_t>(index)]->set_active(true);
        currentLevel = levels[static_cast<size_t>(index)]->get_component<ILevels>();
        return;
    }
    int n = DataManager::dataManager->GetLevelNum();
    if (n < 1 || n > count) {
        // A damaged or edited store: play the nearest level and repair the key.
        int fixed = std::clamp(n, 1, count);
        eng::log::error("GameManager: the stored level number " + std::to_string(n) + " is outside 1.." +
                        std::to_string(count) + "; playing level " + std::to_string(fixed));
        n = fixed;
        DataManager::dataManager->SetLevel(n);
    }
    if (PlayerProgressManager* progress = PlayerProgressManager::Instance.get()) progress->PlayerProgress = n;
    eng::log::info("DataManager.dataManager.GetLevelNum()  " + std::to_string(n));
    for (int i = 0; i < count; ++i)
        if (i != n - 1 && levels[static_cast<size_t>(i)]) levels[static_cast<size_t>(i)]->set_active(false);
    eng::GameObject& level = *levels[static_cast<size_t>(n - 1)];
    level.set_active(true);
    currentLevel = level.get_component<ILevels>();
}

void GameManager::Init() {
    inventorySystem->Initialize();
    if (SaveManager::Instance().FirstTime()) {
        for (auto& product : productsAtFirstLaunch)
            inventorySystem->Add(product, 1);
        SaveManager::Instance().NotFirstTime();
    }
    show_cash(SaveManager::Instance().Cash());
}

void GameManager::SetControlsActive(bool value) {
    userInterface->controls->set_active(value);
}

void GameManager::AddCash(int amount, int tip) {
    DataManager& dm = *DataManager::dataManager;
    int balance = wrap_add(wrap_add(dm.GetCash(), amount), tip);
    dm.SetCash(balance);
    show_cash(balance);
}

void GameManager::AddRewardedCash(int amount) {
    DataManager& dm = *DataManager::dataManager;
    int balance = wrap_add(dm.GetCash(), wrap_mul(2, amount));
    dm.SetCash(balance);
    show_cash(balance);
}

void GameManager::RemoveCash(int amount) {
    DataManager& dm = *DataManager::dataManager;
    int balance = wrap_sub(dm.GetCash(), amount);
    dm.SetCash(balance);
    show_cash(balance);
}

void GameManager::UpdateAnims() {
    currentLevel->UiAnims();
}

void GameManager::show_cash(int amount) {
    if (UIBinding* ui = userInterface.get()) ui->UpdateCurrencyTexts(amount);
}

} // namespace game
