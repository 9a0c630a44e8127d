// Desktop keys and gamepad buttons for the game's on-screen controls. Keys
// act through the same widgets a finger would use: E clicks the interact
// button, Escape clicks pause (or resume), Enter clicks OK; Space holds the
// virtual key "Fill" (the refuelling panel's fill control follows it);
// X, N and M are the tools' virtual keys. Buttons are found by the names of
// their objects (listed in the controls documentation), so the HUD only
// has to use those names.
#pragma once
#include <string>
#include <vector>

namespace eng::ui {
class Button;
class Widget;
} // namespace eng::ui

namespace app::window {

enum class Action {
    Interact, // click the interact button
    HoldFill, // hold the fill control (pointer held on it)
    Pause,    // click resume when paused, else pause
    Confirm,  // click the visible OK / next button
    VirtualX, // the tools' virtual keys
    VirtualN,
    VirtualM,
};

struct Binding {
    Action action;
    const char* key_label;          // shown next to the on-screen button
    std::vector<std::string> names; // object names of the widgets it drives, in preference order
};

const std::vector<Binding>& bindings();
const Binding& binding(Action a);
// Virtual key name ("X", "N", "M") of a virtual-key action, else "".
const char* virtual_key(Action a);

// The button a click action's key clicks now: the first object, in the
// binding's name order, with a button that a tap could use (active,
// interactable, not covered); nullptr when there is none or the action
// does not click.
eng::ui::Button* target_button(Action a);

// The key label to show on a widget, or "": on the button its key would
// click now (so Esc shows on Resume while paused, not on the pause button),
// and on the widgets named for the held keys (Space, X, N, M).
std::string key_hint(const eng::ui::Widget& w);

// Whether the first-person controls are up (the interact button could be
// tapped): the view's centre is then where the player aims.
bool aiming_controls_shown();

} // namespace app::window
