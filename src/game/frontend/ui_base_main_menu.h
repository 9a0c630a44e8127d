// The main menu's authored references, grouped by panel. A popup record
// with an animation starts with its controller (whose object is the popup),
// the names of the states that show and hide it, and the popup's root.
#pragma once
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {

// Declared only, because MenuLoading holds no more than a reference to it; this spares the header
// an include of scene_flow.h.
class LoadingScript;

using AnimRef = eng::Ref<eng::anim::Animator>;
using ObjRef = eng::Ref<eng::GameObject>;
using BtnRef = eng::Ref<eng::ui::Button>;
using TextRef = eng::Ref<eng::ui::Text>;
using ImageRef = eng::Ref<eng::ui::Image>;
using SliderRef = eng::Ref<eng::ui::Slider>;

// The handler passes myAnim with animOpen or animClose to the shared popup routine. The defaults
// are looked up as state names, so a controller whose states are named otherwise needs these
// strings set to match.
struct PopupRecord {
    AnimRef myAnim;
    std::string animOpen = "Open";
    std::string animClose = "Close";
    ObjRef targetPopup;
};

struct MenuGeneral {
    std::vector<int> bonusLevels;
    BtnRef testtt;
};

// The states are named by direction: ToModeSelection plays as this panel leaves, ToMainMenu as it
// comes back.
struct MenuTitlePanel {
    AnimRef myAnim;
    std::string ToModeSelection = "ToModeSelection";
    std::string ToMainMenu = "ToMainMenu";
    ObjRef targetPopup;
    BtnRef privacyPolicy, watchvideoAds, moreGames, settingBtn, dailyRewardBtn, rateUsBtn, spinWheelBtn,
        startGameBtn;
    ObjRef coinsEarned;
};

// Two animators work here: myAnim moves the whole panel, with a state for each place the player
// comes from or goes to, while makeOverSoonAnim drives the small popup that the makeover button
// opens.
struct MenuModeSelection {
    AnimRef myAnim;
    AnimRef makeOverSoonAnim;
    std::string FromMainMenu = "FromMainMenu";
    std::string ToMainMenu = "ToMainMenu";
    std::string toLevelSelection = "ToLevelSelection";
    std::string fromLevelSelection = "FromLevelSelection";
    std::string makeOverSoonAnimOpen = "Open";
    std::string makeOverSoonAnimClose = "Close";
    ObjRef targetPopup;
    ObjRef makeoverUnlockedSoon;
    BtnRef privacyPolicy, watchvideoAds, moreGames, settingBtn, dailyRewardBtn, rateUsBtn, traineeBarberBtn,
        makeoverBtn, backToMainMenu, goToCharacterSelection, makeoverCloseBtn;
    ImageRef ModeChangeSelectedLevels, ModeChangeSelectedStory;
    // One plain and one picked sprite for each mode; both plain means that nothing is chosen yet.
    std::string traineeSimple, traineeSelected, makeoverSimple, makeoverSelected; // sprites
};

struct MenuSetting : PopupRecord {
    SliderRef soundSlider, musicSlider;
    BtnRef closeBtn, changeAvatar;
    // Indexed by the number stored as PlayerAvatarNum, so reordering the list changes the picture
    // a stored choice stands for.
    std::vector<std::string> avatars; // sprites
    ImageRef avatar;
    TextRef name;
};

struct MenuPlayerSelection : PopupRecord {
    BtnRef buy, backToModeSelection, goToLevelSelection, watchvideoAds, nextCharacter, previousCharacter;
    TextRef coinsText, characterPriceText;
};

struct MenuNotEnoughCash {
    ObjRef targetPopup;
    BtnRef closeBtn;
};

struct MenuClosablePopup : PopupRecord {
    BtnRef closeBtn;
};

struct MenuRateUs : PopupRecord {
    BtnRef rateUsBtn, closeBtn;
};

struct MenuLevelSelection {
    ObjRef targetPopup;
    BtnRef closeBtn;
    std::vector<ObjRef> Levels; // one button per level, index 0 = level 1; child 1 is its lock
    // A count and not an index: 3 opens buttons 0, 1 and 2. The opening sequence overwrites it
    // with the stored count.
    int totalLevelsUnlocked = 1;
};

struct MenuSpinWheel {
    ObjRef targetPopup;
    BtnRef closeBtn;
};

struct MenuNameAndAvatar : PopupRecord {
    BtnRef continueBtn;
    eng::Ref<eng::ui::InputField> field;
    // The ticks that mark the chosen avatar. One index picks from this list and from
    // MenuSetting::avatars, so both must keep the same order.
    std::vector<ObjRef> selectIcons;
    std::vector<BtnRef> selectBtns;
    eng::Ref<eng::ui::ScrollView> scroll;
};

struct MenuCashDataCenter {
    // Each label shows the same balance and is rewritten by UpdateCash, so a label left out of
    // this list will not follow the cash.
    std::vector<TextRef> cash;
};

struct MenuLoading {
    eng::Ref<LoadingScript> loadingScript;
};

// Holds references and names but no behaviour beyond the two addresses; UIHandlerMainMenu works on
// these records as its own members.
class UIBaseMainMenu : public eng::Component {
  public:
    MenuGeneral general;
    MenuTitlePanel mainMenu;
    MenuModeSelection modeSelection;
    MenuSetting setting;
    MenuPlayerSelection playerSelection;
    MenuNotEnoughCash notEnoughCash;
    MenuClosablePopup adsNotAvailable;
    MenuRateUs rateUs;
    MenuClosablePopup watchAds;
    MenuClosablePopup dailyReward;
    MenuLevelSelection levelSelection;
    MenuSpinWheel spinWheel;
    MenuNameAndAvatar enterNameAndAvatar;
    MenuCashDataCenter cashDataCenter;
    MenuLoading loading;

    // Web addresses are build settings (platform::settings()); the Android
    // pair is the one used.
    std::string privacyPolicyAndroid() const;
    std::string moreGamesAndroid() const;
};

} // namespace game
