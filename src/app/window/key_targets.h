// What each key works now, and the badge drawn for it: one answer for both,
// so a key badge on a control always means that the key works that control.
// A key works its control as a finger would (pressed while the key is down,
// tapped when it is let go). Escape closes the top open panel first (its
// close button), and only then pauses or resumes.
#pragma once
#include <string>

#include "app/window/key_bindings.h"

namespace eng::ui {
class Button;
class Widget;
} // namespace eng::ui

namespace app::window {

// Whether the action holds a control (fill, spray, restore, fire) rather than clicking one.
bool holds_control(Action a);
// The button the action's key works now, or nullptr.
eng::ui::Button* key_target(Action a);
// Shift, which no setting rebinds: it holds the refuelling panel's fast fill.
constexpr const char* kFastFillName = "FastFill";
eng::ui::Button* fast_fill_target();
// Escape with nothing to click (the refuelling panel hides the pause button):
// pauses the gameplay as the pause button would. True when it did.
bool pause_without_button();
// The key label to draw on a widget: the key whose target it is now, else "".
std::string key_badge(const eng::ui::Widget& w);

} // namespace app::window
