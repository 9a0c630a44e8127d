// The gameplay scene's menus: settings (music and sound, avatar and name),
// the name-and-avatar popup, pause, rate-us, the watch-an-advertisement
// offer, ads-not-available, and a win and a lose popup that lead home,
// replay or go on. Its buttons become live once the name-and-avatar popup
// is closed.
#pragma once
#include "engine/routine.h"
#include "game/frontend/ui_base_main_menu.h"
#include "game/services/ads_types.h"

namespace game {

struct GameplaySettingRecord : PopupRecord {
    SliderRef soundSlider, musicSlider;
    BtnRef closeBtn, changeAvatar;
    std::vector<std::string> avatars;
    ImageRef avatar;
    TextRef name;
};

struct GameplayMenuButtons {
    BtnRef pauseBtn, settingBtn;
};

struct GameplayPauseRecord {
    AnimRef myAnim;
    std::string animOpen = "Open", animClose = "Close";
    BtnRef homeBtn, restartBtn, resumeBtn;
};

struct GameplayWinRecord {
    AnimRef myAnim;
    std::string animOpen = "Open", animClose = "Close";
    BtnRef homeBtn, restartBtn, nextLevel;
};

struct GameplayLoseRecord {
    AnimRef myAnim;
    std::string animOpen = "Open", animClose = "Close";
    BtnRef homeBtn, restartBtn;
};

class UIBaseGameplay : public eng::Component {
  public:
    GameplaySettingRecord setting;
    MenuNotEnoughCash notEnoughCash;
    MenuClosablePopup adsNotAvailable;
    MenuRateUs rateUs;
    MenuClosablePopup watchAds;
    GameplayMenuButtons menuBtns;
    GameplayPauseRecord pause;
    GameplayWinRecord gameWin;
    GameplayLoseRecord gameLose;
    MenuNameAndAvatar enterNameAndAvatar;
};

class GameplayUIHandler : public UIBaseGameplay {
  public:
    enum class State { None = 0, Home = 1, Replay = 2, Next = 3 };

    inline static eng::Ref<GameplayUIHandler> Instance;

    eng::Routine HandleSettingPopup(bool show);
    eng::Routine HandlePausePopup(bool show);
    eng::Routine HandleRateusPopup(bool show);
    eng::Routine HandleWatchVideoPopup(bool show, AdsTypes type);
    eng::Routine HandleAdsNotAvailablePopup(bool show);
    eng::Routine HandleGameWinPopup(bool show, State state);
    eng::Routine HandleGameLosePopup(bool show, State state);
    void SelectAvatar(int index);
    eng::Routine HandleAvatarPopup(bool show);
    void PlayButtonSound();
    void RequestReview() {}

    bool buttonsWired() const { return m_wired; }

    void awake() override;
    void start() override;
    void on_destroy() override;

  private:
    eng::Routine opening();
    void wire_buttons();
    void load(int scene);
    void run(eng::Routine r);
    bool m_wired = false;
};

} // namespace game
