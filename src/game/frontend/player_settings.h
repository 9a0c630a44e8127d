// The settings a desktop player expects besides the music and sound
// levels: look sensitivity, inverted vertical look, fullscreen and the
// keyboard keys of the controls. Every change is stored in the preference
// store at once; the window's input code reads the same keys every frame,
// so a change applies live.
//
// Keys: "LookSensitivity" (float, 0.2..3.0, default 1), "InvertLook" (int
// 0/1), "Fullscreen" (int 0/1), "Key.<Action>" (string, a key name as the
// window's keyboard names it: "E", "Space", "Escape", "Return", "F5"...).
#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace game {

struct ControlKey {
    const char* action;      // "Interact" -> preference key "Key.Interact"
    const char* label;       // what the settings panel calls it
    const char* default_key; // key name
};

namespace PlayerSettings {

inline constexpr float kMinLook = 0.2f, kMaxLook = 3.f, kDefaultLook = 1.f;

// Every keyboard control that can be rebound, in the settings panel's order.
const std::vector<ControlKey>& control_keys();
const ControlKey* control_key(const std::string& action);

float look_sensitivity(); // stored value clamped to 0.2..3.0; damaged or missing: 1
void set_look_sensitivity(float value);
bool invert_look();
void set_invert_look(bool on);
bool fullscreen();
void set_fullscreen(bool on);
// Analytics events are sent (the advertising and analytics services' key
// "AnalyticsEnabled", default on).
bool analytics();
void set_analytics(bool on);

// The key names a binding may hold, as the window's keyboard names the keys ("E", "Space",
// "F5", "Left Shift").
const std::set<std::string, std::less<>>& key_names();
bool is_key_name(const std::string& key);
// The key bound to an action: its default when none is stored, or when the stored one is no key
// name or is another action's key too (an error line names the stored key, once).
std::string key_for(const std::string& action);
// Why KEY cannot be stored as the action's key as it is ("" when it can): an unknown action, no
// key name, or the key of another action.
std::string binding_error(const std::string& action, const std::string& key);
// The action a key drives, if any.
std::optional<std::string> action_for(const std::string& key);
// Binds a key to an action; an action that had this key gets the action's
// old key, so no key drives two actions. False for an unknown action or
// what is no key name.
bool rebind(const std::string& action, const std::string& key);
// Puts every key back to its default.
void reset_keys();

// Changes with every stored setting, so readers can re-apply cheaply.
int revision();

// Rebinding from the settings panel: the panel asks for the next key
// press; the window hands it over with offer_key. Escape cancels.
void begin_capture(const std::string& action);
void cancel_capture();
const std::string& capturing(); // "" when no capture waits
// True when the key was taken by a waiting capture (the window then does
// not act on it).
bool offer_key(const std::string& key);

// A short label of a key for buttons ("Esc", "Enter", "Space", "E").
std::string short_label(const std::string& key);

} // namespace PlayerSettings
} // namespace game
