/*
 * Links each action to a key and to on-screen controls, in both directions. A pressed key's name
 * is matched against the bound key of each table row to find its action, and a click action then
 * searches the world for a button it can press now. Hints run the other way, from a widget's name
 * to its row and that action's key label. Only the constant table is kept between calls, so
 * answers follow the current settings and scene.
 */
#include "app/window/key_bindings.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widget.h"
#include "engine/world.h"
#include "game/frontend/player_settings.h"

namespace app::window {
namespace {

// The size test comes first because std::equal is given no end for b and would read past a shorter
// one.
bool same_name(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

bool clicks(Action a) {
    return a == Action::Interact || a == Action::Pause || a == Action::Confirm;
}

} // namespace

// Order matters twice: an earlier row wins when two actions share a key, and an earlier name wins
// when several buttons could be clicked.
const std::vector<Binding>& bindings() {
    static const std::vector<Binding> table = {
        {Action::Interact, "E", {"interactButton", "Interact", "InteractButton"}},
        {Action::HoldFill, "Space", {"fillButton", "FillButton", "fillControl", "holdButton", "Fill"}},
        {Action::Pause, "Esc", {"resumeButton", "Resume", "Skip", "pauseButton", "Pause"}},
        {Action::Confirm, "Enter", {"OK", "Ok", "okButton", "Next", "nextButton", "Continue", "Retry"}},
        {Action::VirtualX, "X", {"sprayButton", "washButton", "Spray"}},
        {Action::VirtualN, "N", {"lightRestoreButton", "restoreButton"}},
        {Action::VirtualM, "M", {"gunShotButton", "fireButton", "Fire"}},
        {Action::MoveForward, "W", {}},
        {Action::MoveBack, "S", {}},
        {Action::MoveLeft, "A", {}},
        {Action::MoveRight, "D", {}},
    };
    return table;
}

// An action without a row gets the first one, Interact, so the reference is valid even then.
const Binding& binding(Action a) {
    for (const Binding& b : bindings())
        if (b.action == a) return b;
    return bindings().front();
}

// These names stay fixed when the player rebinds the key. HoldFill gives "" because the window
// sets its "Fill" key separately, combining keyboard and triggers.
const char* virtual_key(Action a) {
    switch (a) {
    case Action::VirtualX:
        return "X";
    case Action::VirtualN:
        return "N";
    case Action::VirtualM:
        return "M";
    default:
        return "";
    }
}

const char* action_name(Action a) {
    switch (a) {
    case Action::Interact:
        return "Interact";
    case Action::HoldFill:
        return "HoldFill";
    case Action::Pause:
        return "Pause";
    case Action::Confirm:
        return "Confirm";
    case Action::VirtualX:
        return "VirtualX";
    case Action::VirtualN:
        return "VirtualN";
    case Action::VirtualM:
        return "VirtualM";
    case Action::MoveForward:
        return "MoveForward";
    case Action::MoveBack:
        return "MoveBack";
    case Action::MoveLeft:
        return "MoveLeft";
    case Action::MoveRight:
        return "MoveRight";
    }
    return "";
}

std::string key_name(Action a) {
    return game::PlayerSettings::key_for(action_name(a));
}

std::string key_label(Action a) {
    return game::PlayerSettings::short_label(key_name(a));
}

// The match is exact, including case, unlike the object names.
std::optional<Action> action_for_key(const std::string& sdl_key_name) {
    for (const Binding& b : bindings())
        if (key_name(b.action) == sdl_key_name) return b.action;
    return std::nullopt;
}

bool take_key_for_rebinding(const std::string& sdl_key_name) {
    return game::PlayerSettings::offer_key(sdl_key_name);
}

eng::ui::Button* target_button(Action a) {
    if (!clicks(a) || !eng::World::exists()) return nullptr;
    // Each name gets its own walk of the world, so a clickable "Resume" beats "Pause" wherever the
    // two sit in the scene.
    for (const std::string& n : binding(a).names) {
        eng::ui::Button* found = nullptr;
        eng::world().visit([&](eng::GameObject& o) {
            if (!o.active_in_hierarchy() || !same_name(o.name, n)) return true;
            // A matching object whose button is blocked does not end the walk; a later namesake
            // may still be clickable.
            for (eng::ui::Button* b : o.get_components<eng::ui::Button>())
                if (eng::ui::why_not_clickable(*b).empty() && !eng::ui::covered_by(*b)) {
                    found = b;
                    return false;
                }
            return true;
        });
        if (found) return found;
    }
    return nullptr;
}

std::string key_hint(const eng::ui::Widget& w) {
    const std::string& name = w.game_object().name;
    for (const Binding& b : bindings())
        for (const std::string& n : b.names)
            if (same_name(n, name)) {
                if (!clicks(b.action)) return key_label(b.action);
                // Only where the key would click now (names like "OK" are
                // common on labels too).
                eng::ui::Button* target = target_button(b.action);
                // Objects are compared, not names: of two clickable "OK" buttons, only the one the
                // key would press gets the label.
                return target && &target->game_object() == &w.game_object() ? key_label(b.action) : "";
            }
    return "";
}

bool aiming_controls_shown() {
    return target_button(Action::Interact) != nullptr;
}

} // namespace app::window
