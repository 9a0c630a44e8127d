/*
 * Reads and writes the player's settings in the preference store and raises a revision number so
 * that readers notice changes. The table from control_keys() is the base of the key functions: it
 * supplies the valid actions, their defaults and the order in which clashes are settled. Key
 * lookups go through keys_in_force(), which works the bindings out from the store on each call, so
 * no cached copy can go stale. Capturing is a two-step exchange: begin_capture() remembers an
 * action, and offer_key() uses the next key press to end the capture and, unless it is Escape,
 * calls rebind().
 */
#include "game/frontend/player_settings.h"

#include <cmath>
#include <set>
#include <utility>

#include "engine/log.h"
#include "engine/prefs.h"
#include "game/services/ga_script.h"

namespace game::PlayerSettings {
namespace {

// Compare it for a difference only: it also rises when a capture begins or ends, when a setting is
// stored again with the same value, and twice for one captured key that is bound.
int g_revision = 0;
// The action waiting for a key press; empty means no capture is running.
std::string g_capturing;

std::string pref_key(const std::string& action) {
    return "Key." + action;
}

void changed() {
    ++g_revision;
}

} // namespace

// Defaults must stay distinct and be valid key names, because keys_in_force() falls back on them
// without a further check.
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

// The pointer leads into the static table, so it stays valid for the whole run. An unknown action
// gives nullptr.
const ControlKey* control_key(const std::string& action) {
    for (const ControlKey& k : control_keys())
        if (action == k.action) return &k;
    return nullptr;
}

float look_sensitivity() {
    const float v = eng::Prefs::get().get_float("LookSensitivity", kDefaultLook);
    // The clamp alone would not do: fmax ignores a NaN operand, so a damaged value would come out
    // as 0.2 instead of the default 1.
    if (!std::isfinite(v)) return kDefaultLook;
    return std::fmin(std::fmax(v, kMinLook), kMaxLook);
}

// A value that is not finite is dropped without raising the revision; others are clamped before
// storing, so 5 is stored as 3.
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
    // Read through GAScript, so the default for a missing key is decided in one place.
    return GAScript::AnalyticsEnabled();
}

void set_analytics(bool on) {
    eng::Prefs::get().set_int(GAScript::AnalyticsEnabledKey, on ? 1 : 0);
    changed();
}

// Built once, on first use. Names are case-sensitive: "E" is in the set, "e" is not, and the main
// Enter key is listed as "Return".
const std::set<std::string, std::less<>>& key_names() {
    static const std::set<std::string, std::less<>> names = [] {
        std::set<std::string, std::less<>> n = {
            "Return",     "Escape",   "Backspace",  "Tab",          "Space",     "CapsLock",  "PrintScreen",
            "ScrollLock", "Pause",    "Insert",     "Home",         "PageUp",    "Delete",    "End",
            "PageDown",   "Right",    "Left",       "Down",         "Up",        "Numlock",   "Keypad /",
            "Keypad *",   "Keypad -", "Keypad +",   "Keypad Enter", "Keypad .",  "Left Ctrl", "Left Shift",
            "Left Alt",   "Left GUI", "Right Ctrl", "Right Shift",  "Right Alt", "Right GUI", "-",
            "=",          "[",        "]",          "\\",           ";",         "'",         "`",
            ",",          ".",        "/"};
        for (char c = 'A'; c <= 'Z'; ++c)
            n.insert(std::string(1, c));
        for (char c = '0'; c <= '9'; ++c) {
            n.insert(std::string(1, c));
            n.insert(std::string("Keypad ") + c);
        }
        for (int f = 1; f <= 12; ++f)
            n.insert("F" + std::to_string(f));
        return n;
    }();
    return names;
}

bool is_key_name(const std::string& key) {
    return key_names().contains(key);
}

namespace {

// The keys in force: a stored key that is no key name, or that another action has too, reads
// as the action's own default (the defaults differ from each other), with one error line per
// stored value. Stored keys come from the settings panel, which never gives two actions one key,
// or from a damaged or hand-edited store.
std::vector<std::string> keys_in_force() {
    auto& prefs = eng::Prefs::get();
    const auto& all = control_keys();
    // One entry per action and refused value keeps repeated lookups from filling the log. After 64
    // entries refusals still take effect, but without a line.
    static std::set<std::pair<std::string, std::string>> reported;
    auto refuse = [&](size_t i, const std::string& stored, const std::string& why) {
        if (reported.size() < 64 && reported.insert({all[i].action, stored}).second)
            eng::log::error("the stored key of " + std::string(all[i].action) + " (" +
                            (stored.size() > 40 ? stored.substr(0, 40) + "..., " +
                                                      std::to_string(stored.size()) + " characters"
                                                : "'" + stored + "'") +
                            ") " + why + "; it reads as its default, " + all[i].default_key);
    };
    std::vector<std::string> keys(all.size());
    std::vector<bool> stored(all.size(), false);
    for (size_t i = 0; i < all.size(); ++i) {
        std::string s = prefs.get_string(pref_key(all[i].action), "");
        if (!s.empty() && !is_key_name(s)) refuse(i, s, "is not a key");
        // Marks keys that came from the store. Only these can be given up in a clash; a default in
        // force stays.
        stored[i] = !s.empty() && is_key_name(s);
        keys[i] = stored[i] ? s : all[i].default_key;
    }
    // Falling back can cause a new clash, hence the repeat. Say MoveForward is stored as E,
    // Interact and Pause both as F: the first pass returns Interact to E, the second finds
    // MoveForward on E too and returns it to W, and Pause keeps F. Each clash clears one stored
    // mark, so the loop ends.
    for (bool clash = true; clash;) {
        clash = false;
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = 0; j < all.size(); ++j)
                if (i != j && stored[i] && keys[i] == keys[j]) {
                    refuse(i, keys[i], std::string("is the key of ") + all[j].action + " too");
                    keys[i] = all[i].default_key;
                    stored[i] = false;
                    clash = true;
                }
    }
    return keys;
}

} // namespace

std::string key_for(const std::string& action) {
    const auto& all = control_keys();
    // The whole table is resolved for one action, because its key depends on what the others have
    // stored.
    for (size_t i = 0; i < all.size(); ++i)
        if (action == all[i].action) return keys_in_force()[i];
    return "";
}

std::string binding_error(const std::string& action, const std::string& key) {
    if (!control_key(action)) return "there is no control '" + action + "' to bind";
    if (!is_key_name(key))
        return "'" + (key.size() > 40 ? key.substr(0, 40) + "..." : key) +
               "' is not a key name (such as E, Space, F5)";
    // An action's own current key is no error. With the defaults, offering E for Pause reports
    // that it belongs to Interact.
    if (std::optional<std::string> other = action_for(key); other && *other != action)
        return key + " is the key of " + *other + " already";
    return "";
}

std::optional<std::string> action_for(const std::string& key) {
    if (key.empty()) return std::nullopt;
    // Keys in force are distinct, so the first match is the only one.
    for (const ControlKey& k : control_keys())
        if (key_for(k.action) == key) return std::string(k.action);
    return std::nullopt;
}

bool rebind(const std::string& action, const std::string& key) {
    if (!control_key(action) || !is_key_name(key)) return false;
    // Read before anything is written, as this key goes to the other action. From the defaults,
    // binding Interact to W leaves MoveForward with E.
    const std::string old = key_for(action);
    auto& prefs = eng::Prefs::get();
    if (std::optional<std::string> other = action_for(key); other && *other != action)
        prefs.set_string(pref_key(*other), old);
    prefs.set_string(pref_key(action), key);
    eng::log::info("Key for " + action + " set to " + key);
    changed();
    return true;
}

// The defaults are written out as stored values, not removed from the store.
void reset_keys() {
    auto& prefs = eng::Prefs::get();
    for (const ControlKey& k : control_keys())
        prefs.set_string(pref_key(k.action), k.default_key);
    changed();
}

int revision() {
    return g_revision;
}

void begin_capture(const std::string& action) {
    // An unknown action clears any capture already waiting.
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
    // Copied before the clear, since rebind() still needs the name. One press ends the capture
    // whatever the key: Escape or an unknown name changes no binding, yet the call returns true.
    const std::string action = g_capturing;
    g_capturing.clear();
    if (key != "Escape") rebind(action, key);
    changed();
    return true;
}

// For display only; the result is not always a key name, so it must not be stored or passed to
// rebind().
std::string short_label(const std::string& key) {
    if (key == "Escape") return "Esc";
    if (key == "Return") return "Enter";
    return key;
}

} // namespace game::PlayerSettings
