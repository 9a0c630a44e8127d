// The level buttons' own component, the character panel and the sliding
// menu toggle of the main menu.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class PlayerProgressManager;

// One level button: open while its level number is at most the unlocked
// count, else not interactable with its lock shown.
class LevelBtnHandler : public eng::Component {
  public:
    eng::Ref<eng::ui::Button> openLevel;
    eng::Ref<eng::ui::Button> watchAdBtn;
    eng::Ref<eng::ui::Button> bonusLeveBtn;
    std::vector<std::string> lvls;
    eng::Ref<eng::ui::Image> img;
    eng::Ref<eng::ui::Image> lockImg;
    eng::Ref<eng::ui::Text> lockHint; // on the lock: the level to finish first
    int myIndex = 1;                  // this button's level number (1-based)
    // A tick shown when the level has been completed (below the unlocked count).
    eng::Ref<eng::GameObject> doneMark;

    void SetBtn(int index);
    void CheckState();
    // The lock's text: the level to finish first, with `unlocked` levels open.
    void ShowLockHint(int unlocked);
    void SetLevel(PlayerProgressManager* holder);

    void on_enable() override;

  private:
    bool isBonusLevel = false;
    bool canPreviewRewardBtn = false;
};

struct SelectionGeneral {
    eng::Ref<eng::ui::Button> buy, previous, next, watchAds;
    std::vector<eng::Ref<eng::GameObject>> characters;
    int currentSelected = 0;
    eng::Ref<eng::GameObject> cameraToMove;
    eng::Ref<eng::GameObject> goToLevelSelection;
    eng::Ref<eng::GameObject> price;
    eng::Ref<eng::ui::Text> costOfPlayerText;
    std::vector<int> prices;
    // Shown when Buy is pressed without the cash, with the reason and the way out.
    eng::Ref<eng::GameObject> notEnoughCash;
    eng::Ref<eng::ui::Text> notEnoughCashText;
    std::function<void()> onCashChanged; // the cash labels show the new balance
    // The shown character's name, and a line under it: the chosen one, locked, just unlocked.
    std::vector<std::string> names;
    eng::Ref<eng::ui::Text> nameText, statusText;
};

// The character panel: browse the row of characters, see their prices,
// unlock one with a rewarded advertisement.
class SelectionHandler : public eng::Component {
  public:
    SelectionGeneral general;

    static std::string unlocked_key(int index) { return "UnlockedPlayer" + std::to_string(index); }

    void leftRightState(bool right);
    void buy_character_Rewarded_Video();
    // Buy: a popup saying how the shown locked character is unlocked (Buy
    // itself unlocks nothing and takes no cash).
    void explain_unlock();
    void selectedPlayer();
    void PlaySelectedAnim(int) {}
    void buyProduct() {}

    void start() override;
    // Opens on the chosen character (when it is unlocked).
    void on_enable() override;

  private:
    void side_buttons();
    void state();
};

// Toggles a sliding menu between its "Open" and "Close" states.
class MenuOpener : public eng::Component {
  public:
    bool opened = false;
    void OpenMenu();
};

} // namespace game
