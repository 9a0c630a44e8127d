#include "app/window/key_bindings.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/button.h"
#include "engine/ui/widget.h"

namespace app::window {
namespace {

bool same_name(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

} // namespace

const std::vector<Binding>& bindings() {
    static const std::vector<Binding> table = {
        {Action::Interact, "E", {"interactButton", "Interact", "InteractButton"}},
        {Action::HoldFill, "Space", {"fillButton", "FillButton", "fillControl", "holdButton", "Fill"}},
        {Action::Pause, "Esc", {"resumeButton", "Resume", "pauseButton", "Pause"}},
        {Action::Confirm, "Enter", {"OK", "Ok", "okButton", "Next", "nextButton", "Continue"}},
        {Action::VirtualX, "X", {"sprayButton", "washButton", "Spray"}},
        {Action::VirtualN, "N", {"lightRestoreButton", "restoreButton"}},
        {Action::VirtualM, "M", {"gunShotButton", "fireButton", "Fire"}},
    };
    return table;
}

const Binding& binding(Action a) {
    for (const Binding& b : bindings())
        if (b.action == a) return b;
    return bindings().front();
}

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

std::string key_hint(const eng::ui::Widget& w) {
    const std::string& name = w.game_object().name;
    for (const Binding& b : bindings())
        for (const std::string& n : b.names)
            if (same_name(n, name)) {
                // Pause and resume share Esc; OK-like buttons only show it when
                // they are buttons (labels named "OK" are common too).
                if (b.action == Action::Confirm && !w.game_object().get_component<eng::ui::Button>())
                    return "";
                return b.key_label;
            }
    return "";
}

} // namespace app::window
