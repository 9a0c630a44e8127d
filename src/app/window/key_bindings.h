// Desktop keys and gamepad buttons for the game's on-screen controls. Keys
// act through the same widgets a finger would use: E clicks the interact
// button, Escape clicks pause (or resume, or skips a conversation), Enter
// clicks OK / Next; Space holds the virtual key "Fill" (the refuelling
// panel's fill control follows it); X, N and M are the tools' virtual keys;
// W A S D walk. Buttons are found by the names of their objects (listed in
// the controls documentation), so the HUD only has to use those names.
//
// Every key can be rebound in the settings: the key of an action is the
// preference "Key.<name>" (an SDL key name, see action_name), read at every
// call, so a change applies at once and survives a restart.
#pragma once
#include <optional>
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
    MoveForward, // walking keys: the window turns them into the joystick axes
    MoveBack,
    MoveLeft,
    MoveRight,
};

struct Binding {
    Action action;
    const char* key_label;          // the default key's label (key_label(action) gives the bound one)
    std::vector<std::string> names; // object names of the widgets it drives, in preference order
};

const std::vector<Binding>& bindings();
const Binding& binding(Action a);
// Virtual key name ("X", "N", "M") of a virtual-key action, else "".
const char* virtual_key(Action a);

// The action's name in the preference key "Key.<name>": "Interact",
// "HoldFill", "Pause", "Confirm", "VirtualX", "VirtualN", "VirtualM",
// "MoveForward", "MoveBack", "MoveLeft", "MoveRight".
const char* action_name(Action a);
// The SDL key name bound to the action now ("E", "Space", "Escape", ...).
std::string key_name(Action a);
// Its label on buttons ("E", "Space", "Esc", "Enter").
std::string key_label(Action a);
// The action a key (by SDL key name, SDL_GetKeyName) drives now, if any.
std::optional<Action> action_for_key(const std::string& sdl_key_name);
// The window calls this first with every key pressed: while the settings
// panel waits for a key to rebind, the key is taken (true) and not acted on.
bool take_key_for_rebinding(const std::string& sdl_key_name);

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
