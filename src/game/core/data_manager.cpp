/*
 * Wraps the Prefs entries for progress and cash, and keeps the one DataManager that outlives scene
 * changes. awake() claims the static handle or destroys the newcomer; Get() returns the holder or
 * makes one. The getters read Prefs directly and nothing is cached here, so a value written
 * elsewhere under the same key is seen at the next call.
 */
#include "game/core/data_manager.h"

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "game/core/shared_pref.h"
#include "game/services/ads_handler.h"

namespace game {

std::string DataManager::cash_key() {
    if (DataManager* dm = dataManager.get()) return dm->cash;
    return kCashKey;
}

DataManager& DataManager::Get() {
    if (DataManager* dm = dataManager.get()) return *dm;
    eng::log::error("There is no DataManager in this scene: made one with the default preference keys");
    DataManager& made = eng::create_object("DataManager").add_component<DataManager>();
    if (!dataManager) dataManager = &made; // its awake may wait for a scene being built
    return made;
}

void DataManager::awake() {
    if (dataManager && dataManager.get() != this) {
        eng::destroy(this);
    } else {
        dataManager = this;
        game_object().dont_destroy_on_load();
    }
    // A balance of exactly 0 at launch becomes 100.
    auto& prefs = eng::Prefs::get();
    // A missing key also reads as 0, so a new player and one who has spent everything both get the
    // 100.
    if (prefs.get_int(cash, 0) == 0) prefs.set_int(cash, 100);
}

int DataManager::GetLevelNum() {
    int n = eng::Prefs::get().get_int(levelStorage, 1);
    eng::log::info("Getting: get level number: " + std::to_string(n));
    return n;
}

void DataManager::SetLevel(int leveNum) {
    eng::Prefs::get().set_int(levelStorage, leveNum);
    eng::log::info("Se: get level number: " + std::to_string(eng::Prefs::get().get_int(levelStorage, 1)));
}

int DataManager::UnlockLevelGet() {
    int n = eng::Prefs::get().get_int(SharedPref::TotalLevelsUnlocked, 1);
    eng::log::error("Unlocked levels : " + std::to_string(n));
    return n;
}

// Stored as given, so a lower number replaces a higher one; the caller must compare first to keep
// progress.
void DataManager::UnlockedLevelSet(int unlockedLevel) {
    eng::Prefs::get().set_int(SharedPref::TotalLevelsUnlocked, unlockedLevel);
    eng::log::info(game_object().name + " total level unlocked: " +
                   std::to_string(eng::Prefs::get().get_int(SharedPref::TotalLevelsUnlocked, 1)));
}

int DataManager::GetCash() {
    return eng::Prefs::get().get_int(cash, 0);
}
// No clamping happens here; change_cash() has already limited the sum when it calls this.
void DataManager::SetCash(int _cash) {
    eng::Prefs::get().set_int(cash, _cash);
}

void DataManager::SelecMode(int modeSelec) {
    eng::Prefs::get().set_int(selecMode, modeSelec);
}
int DataManager::GetMode() {
    return eng::Prefs::get().get_int(selecMode, 0);
}

int DataManager::initStart() {
    return eng::Prefs::get().get_int(TutorialSeen, 0);
}
void DataManager::initStart(int) {
    eng::Prefs::get().set_int(TutorialSeen, 1);
}

// Without a live AdsHandler the call does nothing and the caller is not told.
void DataManager::OInterstitial() {
    if (AdsHandler* ads = AdsHandler::instance.get()) ads->ShowInterstitialAds();
}

void DataManager::OnRewardedAds() {
    if (AdsHandler* ads = AdsHandler::instance.get()) ads->ShowRewaeddd();
}

} // namespace game
