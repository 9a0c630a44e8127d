/*
 * Decides which open panel is on top and what closes it. Each panel takes a rising number when
 * enabled; top_panel() compares canvas order, then kind, then that number. A result panel being
 * enabled also deactivates the panels on its own canvas that are marked to close with it.
 */
#include "engine/ui/stack_layer.h"

#include <tuple>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/world.h"

namespace eng::ui {
namespace {

std::uint64_t next_order() {
    static std::uint64_t counter = 0;
    return ++counter;
}

template <class F> void for_each_open(F f) {
    if (!World::exists()) return;
    for (StackLayer* s : world().find_objects_of_type<StackLayer>())
        if (s->is_active_and_enabled()) f(*s);
}

Button* find_button(const GameObject& o, const char* name) {
    for (auto& ch : o.children()) {
        if (!ch->active_in_hierarchy()) continue;
        // A match that cannot be clicked does not end the search: its children and later siblings
        // are still tried.
        if (ch->name == name)
            if (Button* b = ch->get_component<Button>(); b && why_not_clickable(*b).empty()) return b;
        if (Button* b = find_button(*ch, name)) return b;
    }
    return nullptr;
}

} // namespace

void StackLayer::on_enable() {
    m_opened = next_order();
    if (stack != Stack::Result) return;
    const Canvas* mine = Canvas::root_of(game_object());
    for_each_open([&](StackLayer& s) {
        if (&s != this && s.closes_with_result && Canvas::root_of(s.game_object()) == mine)
            s.game_object().set_active(false);
    });
}

Button* StackLayer::close_button() {
    // The assigned button wins only while it can be clicked; otherwise the names are tried in
    // turn.
    if (Button* b = close.get(); b && why_not_clickable(*b).empty()) return b;
    for (const char* name : {"Close", "Resume", "Later", "Back", "Skip", "OK"})
        if (Button* b = find_button(game_object(), name)) return b;
    return nullptr;
}

StackLayer& stack_panel(GameObject& panel, Stack stack, Button* close) {
    StackLayer* layer = panel.get_component<StackLayer>();
    if (!layer) layer = &panel.add_component<StackLayer>();
    layer->stack = stack;
    layer->closes_with_result = stack == Stack::Tool;
    if (close) layer->close = close;
    return *layer;
}

StackLayer* top_panel() {
    StackLayer* top = nullptr;
    auto key = [](StackLayer& s) {
        const Canvas* c = Canvas::root_of(s.game_object());
        // Tuples compare from the left: on canvases with equal sort_order a popup (3) opened 5th
        // beats a result panel (2) opened 9th.
        return std::tuple(c ? c->sort_order : 0, int(s.stack), s.opened_order());
    };
    for_each_open([&](StackLayer& s) {
        if (!Canvas::root_of(s.game_object())) return;
        if (!top || key(*top) < key(s)) top = &s;
    });
    return top;
}

} // namespace eng::ui
