// Plays level 3, the restocking level: the stock is lowered at the start; after the opening
// cut-scene the player is sent to the office computer to buy a fuel deal, and
// the counted refill of the delivery completes the level.
#pragma once
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/button.h"
#include "game/gameplay/counted_refill.h"
#include "game/gameplay/ilevels.h"

namespace game {

class Filler;
class GasStation;

class Refuel_Level : public eng::Component, public ILevels, public CountedRefill {
  public:
    eng::Ref<eng::GameObject> playerPosition;
    std::string objective_Level;
    eng::Ref<eng::GameObject> mainCameraRefueling;
    eng::Ref<eng::GameObject> mainCutscene;
    eng::Ref<eng::ui::Button> ok;
    eng::Ref<eng::GameObject> footPrinters;
    bool refille = false;
    std::vector<eng::Ref<eng::ui::Button>> dealsBut; // each with an authored tween animation
    std::vector<eng::Ref<eng::ui::Button>> nonUsed;
    eng::Ref<Filler> filler;
    eng::Ref<eng::GameObject> pc;
    eng::Ref<GasStation> gas;

    void UpdateData() override;
    void ActiveMainCamera(bool value) override;
    void UiAnims() override;
    void OnBeginDrag() override {}
    void OnDragEnd() override {}

    void enableObjective();
    void DeactiveControl(bool value);
    void TimeControOff(bool value);
    void StartFilling() override;

    void awake() override;
    void start() override;
};

namespace scenario {
// The restocking levels' start: a stock above 70 litres loses 60, and the
// HUD's fuel gauge shows the new stock.
void lower_stock_for_restock();
// The storage's level in words, for the objective that asks to restock it
// ("The storage is down to 140 L of 200 L"): it matches the gauge.
std::string storage_level_line();
// Plays the tween animation of every deal button, then switches the other
// store buttons off.
void play_deal_guidance(const std::vector<eng::Ref<eng::ui::Button>>& deals,
                        const std::vector<eng::Ref<eng::ui::Button>>& unused);
// The short delayed controls switch: logs the value, waits 0.3 s, switches.
eng::Routine short_controls_switch(bool value);
} // namespace scenario

} // namespace game
