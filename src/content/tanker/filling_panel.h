// The storage-filling panel of the HUD (the station's fillingUI): shown while
// a delivery fills the storage; its Fill button starts the counted fill of
// the level being played (the scenario's StartFilling), once per showing.
// Also the clock panel that timed levels show (their TimeScript's TimeUi).
#pragma once
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {
class ILevels;
}

namespace content {

class FillingPanel : public eng::Component {
  public:
    eng::Ref<eng::ui::Button> fillButton;

    // The Fill button: hides itself and calls StartFilling of the current level.
    void Fill();

    void on_enable() override;
};

// Calls StartFilling of the scenario behind `level` (false, with an error line,
// when that scenario has none).
bool start_filling(game::ILevels& level);

struct FillingPanelParts {
    eng::GameObject* root = nullptr;  // fillingUI (off)
    eng::ui::Text* counter = nullptr; // the Filler's fillerText (off until counting)
};
FillingPanelParts build_filling_panel(eng::GameObject& hud);

struct TimerPanelParts {
    eng::GameObject* root = nullptr; // TimeUi (off)
    eng::ui::Text* text = nullptr;   // timeText
};
TimerPanelParts build_timer_panel(eng::GameObject& parent);

} // namespace content
