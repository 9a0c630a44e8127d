// The progress keys that belong to the scenes' DataManager: level number,
// unlocked levels, mode, tutorial flag and the cash balance the menus show.
// One instance lives for the whole run; a copy in a later scene removes itself.
#pragma once
#include <string>

#include "engine/object.h"

namespace game {

class DataManager : public eng::Component {
  public:
    inline static eng::Ref<DataManager> dataManager;

    // Preference keys, as our scenes author them. The cash key is "cash",
    // shared with SaveManager, so every screen sees one balance.
    static constexpr const char* kLevelKey = "LevelNum";
    static constexpr const char* kCashKey = "cash";
    static constexpr const char* kTutorialKey = "TutorialCompleted";

    std::string levelStorage = kLevelKey;
    std::string unlokedLevel = "UnlockedLevel";
    std::string selecMode = "SelectedMode";
    std::string cash = kCashKey;
    std::string TutorialSeen = kTutorialKey;

    // The cash key of the live DataManager, or the one our scenes author.
    static std::string cash_key();
    // The live DataManager. A scene without one gets one with the keys our
    // scenes author, and an error line, so progress still goes to its keys.
    static DataManager& Get();

    int GetLevelNum();
    void SetLevel(int leveNum);
    int UnlockLevelGet();
    void UnlockedLevelSet(int unlockedLevel);
    int GetCash();
    void SetCash(int _cash);
    void SelecMode(int modeSelec);
    int GetMode();
    // Reading returns the tutorial flag; writing stores 1 whatever the value.
    int initStart();
    void initStart(int value);
    void OInterstitial();
    void OnRewardedAds();

    void awake() override;
};

} // namespace game
