#include "app/window/key_targets.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/stack_layer.h"
#include "engine/ui/widget.h"
#include "engine/world.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"

namespace app::window {
namespace {

bool same_name(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// Whether an open popup or result panel is read alone over this control: a
// popup need not cover a control's middle to take the player's attention.
bool behind_open_popup(const eng::ui::Button& b) {
    const eng::ui::StackLayer* top = eng::ui::top_panel();
    return top && top->stack != eng::ui::Stack::Tool && !b.game_object().is_descendant_of(top->game_object());
}

// The control a held key presses: the first shown button named in its
// binding that a finger could use (not under or behind a popup).
eng::ui::Button* hold_target(Action a) {
    if (!eng::World::exists()) return nullptr;
    for (const std::string& n : binding(a).names) {
        eng::ui::Button* found = nullptr;
        eng::world().visit([&](eng::GameObject& o) {
            if (!o.active_in_hierarchy() || !same_name(o.name, n)) return true;
            for (eng::ui::Button* b : o.get_components<eng::ui::Button>())
                if (eng::ui::why_not_clickable(*b).empty() && !eng::ui::covered_by(*b) &&
                    !behind_open_popup(*b)) {
                    found = b;
                    return false;
                }
            return true;
        });
        if (found) return found;
    }
    return nullptr;
}

eng::ui::Button* shown_button(const char* name) {
    if (!eng::World::exists()) return nullptr;
    eng::ui::Button* found = nullptr;
    eng::world().visit([&](eng::GameObject& o) {
        if (!o.active_in_hierarchy() || o.name != name) return true;
        if (auto* b = o.get_component<eng::ui::Button>();
            b && eng::ui::why_not_clickable(*b).empty() && !eng::ui::covered_by(*b))
            found = b;
        return !found;
    });
    return found;
}

// The top panel's own default choice, when it names one and a tap could use it.
eng::ui::Button* top_panel_confirm() {
    eng::ui::StackLayer* top = eng::ui::top_panel();
    eng::ui::Button* b = top ? top->confirm.get() : nullptr;
    return b && eng::ui::why_not_clickable(*b).empty() && !eng::ui::covered_by(*b) ? b : nullptr;
}

eng::ui::Button* top_panel_close() {
    eng::ui::StackLayer* top = eng::ui::top_panel();
    return top ? top->close_button() : nullptr;
}

} // namespace

bool holds_control(Action a) {
    return a == Action::HoldFill || a == Action::VirtualX || a == Action::VirtualN || a == Action::VirtualM;
}

eng::ui::Button* key_target(Action a) {
    if (holds_control(a)) return hold_target(a);
    if (a == Action::Pause)
        if (eng::ui::Button* close = top_panel_close()) return close;
    if (a == Action::Confirm)
        if (eng::ui::Button* def = top_panel_confirm()) return def;
    return target_button(a);
}

eng::ui::Button* fast_fill_target() {
    return shown_button(kFastFillName);
}

bool pause_without_button() {
    game::GameManager* gm = game::GameManager::instance.get();
    game::UIBinding* ui = gm ? gm->userInterface.get() : nullptr;
    eng::ui::StackLayer* top = eng::ui::top_panel();
    if (!ui || !ui->pausePanel || ui->pausePanel->active_in_hierarchy() || !top ||
        top->stack != eng::ui::Stack::Tool)
        return false;
    // The hidden pause button's own tap: it pauses and plays the panel's opening
    // too (the panel alone would stay faded out, unseen and untappable).
    if (ui->gameplay)
        if (eng::GameObject* o = ui->gameplay->find("PauseButton"))
            if (auto* b = o->get_component<eng::ui::Button>()) {
                b->on_click.invoke();
                return true;
            }
    ui->Pause_Deactive();
    ui->PauseScreen();
    return true;
}

std::string key_badge(const eng::ui::Widget& w) {
    const eng::GameObject& obj = w.game_object();
    // Drawn for every widget every frame: only names a key can work are looked into.
    const std::string& name = obj.name;
    if (name == kFastFillName) {
        eng::ui::Button* fast = fast_fill_target();
        return fast && &fast->game_object() == &obj ? "Shift" : "";
    }
    auto is_target = [&](Action a) {
        eng::ui::Button* t = key_target(a);
        return t && &t->game_object() == &obj;
    };
    // A popup's own default and close choices, whatever their names.
    if (eng::ui::StackLayer* top = eng::ui::top_panel()) {
        if (top->confirm && &top->confirm->game_object() == &obj && is_target(Action::Confirm))
            return key_label(Action::Confirm);
        if (top->close && &top->close->game_object() == &obj && is_target(Action::Pause))
            return key_label(Action::Pause);
    }
    // Escape last: a popup's OK shows Enter, though Escape closes it too.
    bool maybe_close = false;
    for (const char* n : {"Close", "Resume", "Later", "Back", "Skip", "OK"})
        maybe_close = maybe_close || name == n;
    for (const Binding& b : bindings()) {
        const bool named =
            std::any_of(b.names.begin(), b.names.end(), [&](auto& n) { return same_name(n, name); });
        if (b.action == Action::Pause) {
            maybe_close = maybe_close || named;
            continue;
        }
        if (named && is_target(b.action)) return key_label(b.action);
    }
    if (maybe_close && is_target(Action::Pause)) return key_label(Action::Pause);
    return "";
}

} // namespace app::window
