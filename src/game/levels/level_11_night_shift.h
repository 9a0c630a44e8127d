// The night shift (level 11): at night, after the opening, the primary
// objective sends one car to the pump and opens the shop to customers; when
// a car leaves, the secondary objective shows; confirming it stops the
// traffic and starts the owner's scene, and 20.5 seconds later his advice is
// the third objective. The level completes once it has been played through
// to the owner's scene and a customer's missing-product request has been
// dealt with.
#pragma once
#include <string>
#include <vector>

#include "engine/graphics/sky.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/button.h"
#include "game/gameplay/ilevels.h"
#include "game/hud/level_progress.h"

namespace game {

class CarSpawner;
class Filler;

class Level_13 : public eng::Component, public ILevels, public LevelProgress {
  public:
    eng::SkySettings skyBoxNight = eng::SkySettings::night();
    eng::SkySettings daySkybox = eng::SkySettings::day();
    std::vector<float> fuelLiter;
    eng::Ref<CarSpawner> carSpawner;
    eng::Ref<eng::GameObject> playerPosition;
    eng::Ref<eng::GameObject> startCutscene;
    std::string PrimaryObjective;
    std::string SecondaryObjective;
    std::string AdviceObjective;
    eng::Ref<eng::ui::Button> ok;
    eng::Ref<eng::GameObject> pointHud;
    eng::Ref<eng::GameObject> refuelingCamera;
    eng::Ref<Filler> filler;
    bool Primary_Objective = false;
    bool Secondary_Objective = false;
    bool Advice_Objective = false;
    eng::Ref<eng::GameObject> Worker_Isult_Shot;
    eng::Ref<eng::GameObject> CustomerSpawner;
    eng::Ref<eng::ui::Button> Refuse;
    eng::Ref<eng::ui::Button> Get_Product;
    eng::Ref<eng::GameObject> MissingProduct_Chocolate;
    // The owner's words are on screen (set by the owner's scene).
    bool ownerSpeaking = false;
    // The first one created.
    inline static eng::Ref<Level_13> Instance;

    void UpdateData() override;
    void ActiveMainCamera(bool value) override;
    void UiAnims() override;
    void OnBeginDrag() override {}
    void OnDragEnd() override {}

    void enable_Primary_Objective();
    void enable_Secondary_Objective();
    void enable_Advice_Objective();
    void SpawnCars();
    void ActivePoint();
    void DeactiveControl(bool value);
    void TimeControOff(bool value);
    void StartFilling();

    // The advice has been confirmed (the owner's scene is over).
    bool advice_confirmed() const { return m_adviceConfirmed; }
    // The next step in words, one at a time, with the customers' count.
    std::string progress_text() const override;
    // The words shown when the fetched bar has been handed over.
    static constexpr const char* kHandoverMessage =
        "The chocolate bar was brought and handed over to the customer.";

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void start() override;

  private:
    void stage_listener();
    void refuse();
    void get_product();
    void rewarded();
    eng::Routine DestroyAI();
    eng::Routine waitControl(bool value);
    eng::Routine complete_after_handover();
    int customers_served() const;
    bool m_missingProductListeners = false;
    bool m_adviceConfirmed = false;
    bool m_carGone = false;   // a car has left the station
    bool m_ownerCame = false; // the owner's scene has started
    // Served customers never come back: the count only grows, also once
    // DestroyAI has removed them.
    mutable int m_servedSeen = 0;
};

} // namespace game
