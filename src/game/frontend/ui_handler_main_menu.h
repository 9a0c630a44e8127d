// The main menu's controller: the title panel, mode selection, level
// selection, the character panel and every popup of the menu. Its buttons
// are wired once the opening sequence has run (1.5 s after arrival); until
// then they do nothing.
#pragma once
#include "engine/routine.h"
#include "game/frontend/ui_base_main_menu.h"
#include "game/services/ads_types.h"

namespace game {

class PlayerProgressManager;

class UIHandlerMainMenu : public UIBaseMainMenu {
  public:
    inline static eng::Ref<UIHandlerMainMenu> Instance;

    eng::Routine rateUsPopUp();
    eng::Routine HandleSettingPopup(bool show);
    void ActiveInterstital() {}
    eng::Routine SwitchBWModeSelectionAndMainMenu(bool toModeSelection);
    void UpdateCash();
    void Addcash() {}
    void SwitchModes(bool levelsMode);
    eng::Routine SwitchBWPlayerSelectionAndModeSelection(bool toSelection);
    eng::Routine HandleRateusPopup(bool show);
    eng::Routine HandleWatchVideoPopup(bool show, AdsTypes type);
    eng::Routine HandleAdsNotAvailablePopup(bool show);
    void CoinsEarned();
    eng::Routine HandleDailyRewardPopup(bool show);
    eng::Routine HandleLevelSelection(bool show);
    eng::Routine ModeToLevelSeelction(bool show);
    void HandleSpinWheelPopup(bool flag);
    void SelectAvatar(int index);
    eng::Routine HandleAvatarPopup(bool show);
    void PlayButtonSound();

    // Level selection.
    void initLevelSelection();
    void selectLevel(int index);
    void SetLevel(PlayerProgressManager* holder);

    // The continue button of the mode panel and the level panel's close.
    void ContinueToLevelSelection();
    void CloseLevelSelection();

    // Opens a web address and says on the notice whether the browser took it.
    void open_address(const std::string& url);
    eng::Ref<eng::GameObject> urlNotice; // a notice with a text label, hidden by itself
    eng::Ref<eng::ui::Text> urlNoticeText;

    // True once the buttons are wired (the console reports it).
    bool buttonsWired() const { return m_wired; }

    void awake() override;
    void start() override;
    void on_destroy() override;

  private:
    eng::Routine opening();
    void wire_buttons();
    void run(eng::Routine r);
    bool m_wired = false;
    int m_dailyRewardCalls = 0; // the last call decides whether the popup stays
};

} // namespace game
