// The gameplay HUD: cash labels, messages, the earned-cash badge, the fuel
// gauge, the market screen, pause, and the level-completed and level-failed
// sequences with their result panels. Reached through GameManager's
// userInterface. Its buttons are bound to these operations by the scene.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

class FuelStore;
class MarketUI;
class LoadingScript;

class UIBinding : public eng::Component {
  public:
    using ObjectRef = eng::Ref<eng::GameObject>;
    using TextRef = eng::Ref<eng::ui::Text>;

    ObjectRef controls;
    ObjectRef gameplay;
    ObjectRef shared;
    ObjectRef messageBox;
    TextRef messageText;
    std::vector<TextRef> currencyTexts;
    eng::Ref<eng::ui::RectTransform> earnedCashGO;
    eng::Ref<eng::ui::RectTransform> targetRect;
    TextRef earnedTotalCashText;
    TextRef earnedTipText;
    glm::vec2 startingPos{0.f};
    float earnedAnimationSpeed = 0.f;
    float waitInterval = 0.f;
    TextRef level_Complete_Cash;
    TextRef doubleRewardText; // the result panel's offer: says the cash it adds
    ObjectRef marketGO;
    std::vector<ObjectRef> menus;
    ObjectRef notEnoughCash;
    ObjectRef handPointTut;
    eng::Ref<FuelStore> fuelStore;
    ObjectRef FuelEmptyStatus;
    ObjectRef objectivesPopUp;
    ObjectRef AdWatch_ObjectivePopUp;
    ObjectRef lightRestoreButton;
    ObjectRef interactButton;
    ObjectRef lightRestoreObject;
    ObjectRef levelCompleted;
    ObjectRef FailedLevel;
    TextRef failedReason;   // on FailedLevel: why the level was lost
    ObjectRef gameFinished; // on levelCompleted: shown after the last level
    ObjectRef gunShotButton;
    ObjectRef propsPlaceObject;
    ObjectRef product_Alert;
    TextRef product_Alert_Text;
    eng::Ref<MarketUI> marketUI;
    eng::Ref<LoadingScript> loadingScript;
    ObjectRef fuelFilledAlready;
    TextRef cashReward;
    ObjectRef cashRewardPopUp;
    ObjectRef rateUsPopUp;
    bool completed = false;
    ObjectRef carWashObject;
    ObjectRef pausePanel;
    std::vector<ObjectRef> Pauseobj;
    ObjectRef Customer_Coming_Alert;
    TextRef fuelAmountText;
    eng::Ref<eng::ui::Image> fuelAmountFill;

    void OpenMenu(int index);
    void CallCash();
    void Rate_Us_URL();
    void Alert_Product_Text(const std::string& text);
    void OpenMarket();
    void CloseMarket();
    void ShowMessageWithText(const std::string& text);
    // The same, kept up long enough to read: 3 seconds plus a little per word.
    void ShowMessageToRead(const std::string& text);
    static float reading_seconds(const std::string& text);
    void UpdateFuel(float litres);
    void UpdateCurrencyTexts(int amount);
    void RewardCash(int amount);
    void Pause_Deactive();
    void Pause_Active();
    void EarnMoney(int amount, int tip);
    void Loss_Cash(int amount, int tip);
    // The one way a level is won: marks it completed and starts the
    // level-completed sequence; false (and nothing happens) when the level was
    // already completed. Every caller that wins a level comes through here.
    bool complete_level();
    void GameCompleted(); // complete_level, for scene-bound calls
    void PauseScreen();
    void ResumeScreen();
    // `reason` says on the failed panel why the level was lost (with the
    // level's count, when it keeps one).
    void LevelFialed(const std::string& reason = {});
    eng::Routine failedLevel();
    void NextLevel();
    void Home();
    void Restart();

    // The reward of level n from the level table (0, with an error line, for a
    // number that is not a level).
    int reward_for(int n) const;

    void start() override;
    void update() override;

  private:
    // The level-completed sequence; only complete_level starts it.
    eng::Routine waitForCompletion();
    void badge(char sign, int amount, int tip);
    void load_scene(int index);
};

} // namespace game
