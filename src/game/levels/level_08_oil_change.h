// Level 8, the oil-change level: a chain of steps, each with its own objects,
// footprint trail and objective. Hand pointers lead through the market's
// buttons; every finished step reports UpdateData, which opens the next.
// Twenty seconds after step 3 opens, customers come; the one who asks for a
// product the shop lacks opens the missing-product pop-up, and answering it
// (refusing, or getting the product with a rewarded advertisement) ends the
// level.
#pragma once
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/physics/collider.h"
#include "engine/routine.h"
#include "engine/ui/button.h"
#include "game/gameplay/ilevels.h"
#include "game/hud/level_progress.h"

namespace game {

class OilChange : public eng::Component, public ILevels, public LevelProgress {
  public:
    std::vector<eng::Ref<eng::GameObject>> objects; // per step
    std::vector<std::string> objectives;            // step n's text is entry n-1
    bool fuelTanker = false;
    int missionCount = 0;
    int totalMission = 0;
    eng::Ref<eng::ui::Button> ok;
    std::vector<eng::Ref<eng::GameObject>> footPrints; // per step; entries may be empty
    std::vector<eng::Ref<eng::ui::Button>> disAblebuttons;
    std::vector<eng::Ref<eng::ui::Button>> anims; // each carries a TweenAnimation
    int animsCount = 0;
    eng::Ref<eng::BoxCollider> pccollider;
    eng::Ref<eng::GameObject> CustomerSpawner;
    eng::Ref<eng::GameObject> shopMarker; // leads to the shop until the customers come
    eng::Ref<eng::ui::Button> Refuse;
    eng::Ref<eng::ui::Button> Get_Product;
    eng::Ref<eng::GameObject> MissingProduct_Chocolate;
    eng::Ref<eng::GameObject> MarketHand;
    eng::Ref<eng::GameObject> ShopHand;
    eng::Ref<eng::ui::Button> Btn_ShopHand;
    eng::Ref<eng::GameObject> OilHand;
    eng::Ref<eng::ui::Button> Btn_OilHand;
    inline static eng::Ref<OilChange> Instance;

    void UpdateData() override;
    void ActiveMainCamera(bool) override {}
    void UiAnims() override;
    void OnBeginDrag() override {}
    void OnDragEnd() override {}
    // "Step 2/4": the chain's steps 0 to totalMission.
    std::string progress_text() const override;

    void Controls(bool value);
    void TimeControOff(bool value);
    void Disable_Pc_Collider();
    void CloseMarket();
    void Price_Reduce();
    void Remove_Cash();
    void Add_More_Fuel();
    void CustomerServing_Objective();

    void awake() override;
    void start() override;

  private:
    void enable_Objective();
    void refuse();
    void get_product();
    void rewarded();
    static constexpr int kChocolatePrice = 5; // what the customer pays for the bar the advertisement brings
    eng::Routine ShowCustormer();
    eng::Routine HideFuelPointer();
    eng::Routine DestroyAI();
    eng::Routine waitControl(bool value);
};

} // namespace game
