// Builds the storage-filling panel of the HUD (the station's fillingUI, a
// game::FillingPanel) and the clock panel that timed levels show (their
// TimeScript's TimeUi).
#pragma once
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/hud/filling_panel.h"

namespace content {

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
