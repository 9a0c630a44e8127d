// Plays level 1 (its class is Level_12): the station has run low. The player
// buys a fuel deal at the office computer (primary stage), walks the trail to
// the tanker, which pays for the deal and sends it (secondary stage), and
// presses the fill button once the tanker has parked (third stage): the
// storage panel counts the delivery in, and its end completes the level.
#pragma once
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/button.h"
#include "game/gameplay/counted_refill.h"
#include "game/gameplay/delivery_stages.h"
#include "game/gameplay/ilevels.h"

namespace game {

class Filler;
class GasStation;

class Level_12 : public eng::Component, public ILevels, public DeliveryStages, public CountedRefill {
  public:
    // The first Level_12 created.
    inline static eng::Ref<Level_12> Instance;

    eng::Ref<eng::GameObject> playerPosition;
    std::string Primary_objective_Level;
    std::string Secondary_objective_Level;
    std::string Third_objective_Level;
    std::string Fourth_objective_Level;
    eng::Ref<eng::GameObject> mainCameraRefueling;
    eng::Ref<eng::GameObject> Secondary_Cutscene; // authored use only
    eng::Ref<eng::ui::Button> ok;
    eng::Ref<eng::GameObject> Primary_footPrinters;
    eng::Ref<eng::GameObject> Secondary_footPrinters;
    eng::Ref<eng::GameObject> ThirdFootprints;
    bool Primary_Task = false;
    bool Secondary_Task = false;
    bool Third_Task = false;
    bool DeliveryBoy_IsOnLeave = false;
    std::vector<eng::Ref<eng::ui::Button>> dealsBut; // each with an authored tween animation
    std::vector<eng::Ref<eng::ui::Button>> nonUsed;
    eng::Ref<Filler> filler;
    eng::Ref<eng::GameObject> pc;
    eng::Ref<GasStation> gas;
    eng::Ref<eng::GameObject> Push_Button;

    void UpdateData() override;
    void ActiveMainCamera(bool value) override;
    void UiAnims() override;
    void OnBeginDrag() override {}
    void OnDragEnd() override {}
    void deal_chosen() override;
    bool waiting_at_tanker() const override { return Secondary_Task; }
    void pour_delivery() override;

    void enablePrimary_Objective();
    void enableSecondary_Objective();
    void enableThird_Objective();
    void enableFourth_Objective();
    void PushUpdateOFLevel12();
    void DeactiveControl(bool value);
    void TimeControOff(bool value);
    void StartFilling() override;

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void start() override;

  private:
    void computer_listener();
    void tanker_listener();
    void fill_button_listener();
    eng::Routine pour();
};

} // namespace game
