/*
 * Keeps the player's settings in the preference store without caching a copy here. Setters write
 * at once and raise the revision number. A rebind can also come through a capture: begin_capture
 * names the action, and the next key given to offer_key is bound to it or, if it is Escape, drops
 * the capture.
 */
#include "game/frontend/player_settings.h"

#include <cmath>

#include "engine/log.h"
#include "engine/prefs.h"
#include "game/services/ga_script.h"

namespace game::PlayerSettings {
namespace {

int g_revision = 0;
std::string g_capturing;

std::string pref_key(const std::string& action) {
    return "Key." + action;
}

// Capture changes come through here too, so the number can rise with no stored setting changed.
void changed() {
    ++g_revision;
}

} // namespace

const std::vector<ControlKey>& control_keys() {
    static const std::vector<ControlKey> keys = {
        {"MoveForward", "Walk forward", "W"},
        {"MoveBack", "Walk back", "S"},
        {"MoveLeft", "Step left", "A"},
        {"MoveRight", "Step right", "D"},
        {"Interact", "Use", "E"},
        {"HoldFill", "Hold to fill", "Space"},
        {"Pause", "Pause", "Escape"},
        {"Confirm", "OK / next", "Return"},
        {"VirtualX", "Spray / wash", "X"},
        {"VirtualN", "Restore lights", "N"},
        {"VirtualM", "Fire", "M"},
    };
    return keys;
}

const ControlKey* control_key(const std::string& action) {
    for (const ControlKey& k : control_keys())
        if (action == k.action) return &k;
    return nullptr;
}

float look_sensitivity() {
    const float v = eng::Prefs::get().get_float("LookSensitivity", kDefaultLook);
    // Checked before the clamp because fmax drops a NaN: a damaged value would come out as 0.2
    // instead of the default.
    if (!std::isfinite(v)) return kDefaultLook;
    return std::fmin(std::fmax(v, kMinLook), kMaxLook);
}

void set_look_sensitivity(float value) {
    if (!std::isfinite(value)) return;
    eng::Prefs::get().set_float("LookSensitivity", std::fmin(std::fmax(value, kMinLook), kMaxLook));
    changed();
}

bool invert_look() {
    return eng::Prefs::get().get_int("InvertLook", 0) == 1;
}

void set_invert_look(bool on) {
    eng::Prefs::get().set_int("InvertLook", on ? 1 : 0);
    changed();
}

bool fullscreen() {
    return eng::Prefs::get().get_int("Fullscreen", 0) == 1;
}

void set_fullscreen(bool on) {
    eng::Prefs::get().set_int("Fullscreen", on ? 1 : 0);
    changed();
}

bool analytics() {
    return GAScript::AnalyticsEnabled();
}

void set_analytics(bool on) {
    eng::Prefs::get().set_int(GAScript::AnalyticsEnabledKey, on ? 1 : 0);
    changed();
}

std::string key_for(const std::string& action) {
    const ControlKey* k = control_key(action);
    if (!k) return "";
    std::string stored = eng::Prefs::get().get_string(pref_key(action), "");
    return stored.empty() ? k->default_key : stored;
}

std::optional<std::string> action_for(const std::string& key) {
    if (key.empty()) return std::nullopt;
    // Compares through key_for, so actions still on their default key are found too.
    for (const ControlKey& k : control_keys())
        if (key_for(k.action) == key) return std::string(k.action);
    return std::nullopt;
}

bool rebind(const std::string& action, const std::string& key) {
    if (!control_key(action) || key.empty()) return false;
    // Read before anything is written, since the swap needs it. With the defaults, giving Interact
    // the key W leaves MoveForward on E. Binding an action to the key it already has swaps
    // nothing.
    const std::string old = key_for(action);
    auto& prefs = eng::Prefs::get();
    if (std::optional<std::string> other = action_for(key); other && *other != action)
        prefs.set_string(pref_key(*other), old);
    prefs.set_string(pref_key(action), key);
    eng::log::info("Key for " + action + " set to " + key);
    changed();
    return true;
}

void reset_keys() {
    auto& prefs = eng::Prefs::get();
    // Writes the defaults as stored values rather than removing the entries.
    for (const ControlKey& k : control_keys())
        prefs.set_string(pref_key(k.action), k.default_key);
    changed();
}

int revision() {
    return g_revision;
}

void begin_capture(const std::string& action) {
    // An unknown action leaves no capture waiting and drops one that was.
    g_capturing = control_key(action) ? action : "";
    changed();
}

void cancel_capture() {
    g_capturing.clear();
    changed();
}

const std::string& capturing() {
    return g_capturing;
}

bool offer_key(const std::string& key) {
    if (g_capturing.empty()) return false;
    // Copied because the capture is cleared before the bind. Escape counts as taken too: it
    // returns true but is never bound this way.
    const std::string action = g_capturing;
    g_capturing.clear();
    if (key != "Escape") rebind(action, key);
    changed();
    return true;
}

std::string short_label(const std::string& key) {
    if (key == "Escape") return "Esc";
    if (key == "Return") return "Enter";
    return key;
}

} // namespace game::PlayerSettings
