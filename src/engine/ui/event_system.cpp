/*
 * Routes pointer, key and text input to the widgets of the current World. A press is resolved from
 * the widget hit to the nearest ancestor that takes it, and stored under its pointer id; later
 * moves and the release go to that stored widget, wherever the pointer is by then. The release
 * erases the record before it calls handlers, and widgets are looked up afresh between handlers
 * because any of them may hide or destroy one. Presses made by keys share these records but skip
 * the hit test and end through release_widget. Typed text goes to the focused field kept in the
 * same state.
 */
#include "engine/ui/event_system.h"

#include <map>
#include <vector>

#include "engine/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/world.h"

namespace eng::ui {

namespace {

// One pointer's press, from its down to its up. The widgets are held as Refs because they may be
// destroyed while the pointer is still held.
struct PointerState {
    bool down = false;
    glm::vec2 position{0.f};
    glm::vec2 press_position{0.f};
    Ref<Widget> press;
    Ref<Widget> drag;
    bool dragging = false;
    bool over_ui = false;
    bool by_key = false; // pressed through press_widget: released by release_widget
};

// Pointer and focus state of the current World's interface.
struct UiState : System {
    std::map<int, PointerState> pointers;
    Ref<InputField> focused;
};

// Gives nullptr without a World, and also when create is false and nothing has made the state yet,
// so each caller has to check. Queries pass false and leave the World untouched.
UiState* state(bool create) {
    if (!World::exists()) return nullptr;
    return create ? &world().service<UiState>() : world().find_service<UiState>();
}

// A widget that may still take events: alive, active and enabled.
Widget* live(const Ref<Widget>& r) {
    Widget* w = r.get();
    return w && w->is_active_and_enabled() ? w : nullptr;
}

// The nearest widget on obj or its ancestors that wants the event.
template <class Pred> Widget* handler_for(Widget* hit, Pred wants) {
    // Interactability is not asked here: a greyed-out button still takes the press and then
    // ignores it, so the press does not fall through to an ancestor.
    if (!hit) return nullptr;
    for (GameObject* o = &hit->game_object(); o; o = o->parent())
        for (Widget* w : o->get_components<Widget>())
            if (w->enabled() && wants(*w)) return w;
    return nullptr;
}

Widget* press_handler(Widget* hit) {
    return handler_for(hit, [](Widget& w) { return w.handles_pointer(); });
}
Widget* drag_handler(Widget* hit) {
    return handler_for(hit, [](Widget& w) { return w.handles_drag(); });
}

void send(Widget* w, const char* what, const std::function<void(Widget&)>& fn) {
    if (w) guarded(what, [&] { fn(*w); });
}

PointerEvent event_for(const PointerState& s, int id, glm::vec2 delta) {
    return PointerEvent{id, s.position, delta, s.press_position};
}

std::string quoted_path(const GameObject& o) {
    return "'" + o.path() + "'";
}

} // namespace

namespace detail {
void set_focused_input(InputField* field) {
    UiState* st = state(field != nullptr);
    if (!st) return;
    InputField* old = st->focused.get();
    // Stored before the old field ends its edit, so that handlers run by end_edit already find the
    // new focus here.
    st->focused = field;
    if (old && old != field && old->is_focused()) old->end_edit();
}
} // namespace detail

namespace {
// `with_hidden`: hidden touch controls count too (a key clicks them).
Widget* top_widget_at(glm::vec2 p, bool with_hidden) {
    Widget* top = nullptr;
    detail::for_each_widget([&](Widget& w, const detail::WalkState& st) {
        if (!w.raycast_target || !st.groups.blocks_raycasts) return;
        if (!with_hidden && w.hidden_touch_control()) return;
        if (st.clipped && !st.clip.contains(p)) return;
        if (st.rect.contains(p)) top = &w; // later in draw order is on top
    });
    return top;
}
} // namespace

Widget* hit_test(glm::vec2 p) {
    return top_widget_at(p, false);
}

void pointer_down(glm::vec2 p, int id) {
    UiState* st = state(true);
    if (!st) return;
    if (st->pointers[id].down) pointer_up(st->pointers[id].position, id); // a missed release
    if (id == 0) input::set_pointer(p, true);
    // Looked up only after the missed release has been dealt with, as pointer_up erases the entry.
    PointerState& s = st->pointers[id];
    s = PointerState{};
    s.down = true;
    s.position = s.press_position = p;
    Widget* hit = hit_test(p);
    s.over_ui = hit != nullptr;
    Widget* press = press_handler(hit);
    // Pressing anywhere but the focused text field ends its edit.
    if (InputField* f = st->focused.get(); f && press != f) f->end_edit();
    // Recorded before the widget is told, so pressed_widget answers correctly inside its handler.
    s.press = press;
    s.drag = drag_handler(hit);
    send(press, "ui pointer down", [&](Widget& w) { w.on_pointer_down(event_for(s, id, {0.f, 0.f})); });
}

void pointer_move(glm::vec2 p, int id) {
    if (id == 0) input::set_pointer(p, input::pointer_held());
    UiState* st = state(false);
    if (!st) return;
    auto it = st->pointers.find(id);
    if (it == st->pointers.end() || !it->second.down) return;
    PointerState& s = it->second;
    glm::vec2 delta = p - s.position;
    // Updated even when no drag has begun, so delta covers one move and not the whole way. With a
    // press at x 100 and moves to 106 and 112, the threshold of 10 holds back the first; the
    // second begins the drag with a delta of 6, and press_position gives the full 12.
    s.position = p;
    Widget* drag = live(s.drag);
    if (!drag) return;
    if (!s.dragging) {
        if (delta == glm::vec2(0.f)) return;
        if (drag->use_drag_threshold() && glm::length(p - s.press_position) < drag_threshold) return;
        s.dragging = true;
        // A drag of an enclosing widget (a scroll view) takes the pointer from the pressed one.
        if (Widget* press = live(s.press); press && press != drag) {
            send(press, "ui pointer up", [&](Widget& w) { w.on_pointer_up(event_for(s, id, delta)); });
            // Forgetting the press keeps pointer_up from sending a second release or a click to a
            // widget that lost its pointer to the drag.
            s.press.reset();
        }
        send(drag, "ui begin drag", [&](Widget& w) { w.on_begin_drag(event_for(s, id, delta)); });
    }
    // Checked again because on_begin_drag may have hidden or destroyed the widget. The move that
    // begins a drag also sends this first on_drag, with the same delta.
    if ((drag = live(s.drag))) send(drag, "ui drag", [&](Widget& w) { w.on_drag(event_for(s, id, delta)); });
}

void pointer_up(glm::vec2 p, int id) {
    UiState* st = state(false);
    // A release at a new place counts as a last move first. It can still begin a drag, which then
    // takes the click from an enclosed button.
    if (st && st->pointers.count(id) && st->pointers[id].down && st->pointers[id].position != p)
        pointer_move(p, id);
    if (id == 0) input::set_pointer(p, false);
    if (!st) return;
    auto it = st->pointers.find(id);
    if (it == st->pointers.end() || !it->second.down || it->second.by_key) return;
    PointerState s = it->second; // handlers may start new presses
    st->pointers.erase(it);
    PointerEvent e = event_for(s, id, {0.f, 0.f});
    if (Widget* press = s.press.get()) {
        // The pressed widget always hears the release (even if hidden since), so holds end.
        send(press, "ui pointer up", [&](Widget& w) { w.on_pointer_up(e); });
        // The point is resolved to a handler again, so letting go over a label inside the button
        // still clicks it, while sliding off does not. The live check comes after the release
        // handler, which may have hidden the widget.
        if (live(s.press) && press_handler(hit_test(p)) == press)
            send(press, "ui click", [&](Widget& w) { w.on_pointer_click(e); });
    }
    if (s.dragging)
        if (Widget* drag = live(s.drag)) send(drag, "ui end drag", [&](Widget& w) { w.on_end_drag(e); });
}

void feed_pointer(glm::vec2 p, bool held, int id) {
    UiState* st = state(true);
    if (!st) return;
    // Asking count first keeps a hovering pointer from gaining an entry.
    bool was_down = st->pointers.count(id) && st->pointers[id].down;
    if (held && !was_down)
        pointer_down(p, id);
    else if (!held && was_down)
        pointer_up(p, id);
    else if (held)
        pointer_move(p, id);
    else if (id == 0)
        input::set_pointer(p, false); // hover
}

Widget* pressed_widget(int id) {
    UiState* st = state(false);
    if (!st) return nullptr;
    auto it = st->pointers.find(id);
    // Not filtered by live: a widget hidden while held is still reported until the release.
    return it == st->pointers.end() ? nullptr : it->second.press.get();
}

bool pointer_over_ui(int id) {
    UiState* st = state(false);
    if (!st) return false;
    auto it = st->pointers.find(id);
    // over_ui is fixed at the press, so a drag that starts on a widget and strays over the 3D view
    // stays with the interface.
    return it != st->pointers.end() && it->second.down && it->second.over_ui;
}

void press_widget(Widget& w, int id) {
    UiState* st = state(true);
    if (!st) return;
    // Pressing again under the same id finishes the earlier press as a full tap, click included.
    if (st->pointers[id].down) release_widget(id);
    PointerState& s = st->pointers[id];
    s = PointerState{};
    s.down = s.over_ui = s.by_key = true;
    s.position = s.press_position = w.screen_rect().center();
    // No drag handler is recorded, so a key press cannot turn into a drag.
    Widget* press = press_handler(&w);
    if (InputField* f = st->focused.get(); f && press != f) f->end_edit();
    s.press = press;
    send(press, "ui pointer down", [&](Widget& x) { x.on_pointer_down(event_for(s, id, {0.f, 0.f})); });
}

void release_widget(int id, bool click) {
    UiState* st = state(false);
    if (!st) return;
    auto it = st->pointers.find(id);
    if (it == st->pointers.end() || !it->second.down) return;
    PointerState s = it->second;
    st->pointers.erase(it);
    const PointerEvent e = event_for(s, id, {0.f, 0.f});
    if (Widget* press = s.press.get()) {
        send(press, "ui pointer up", [&](Widget& x) { x.on_pointer_up(e); });
        // Unlike pointer_up there is no hit test, so a widget that is covered or a hidden touch
        // control still gets its click.
        if (click && live(s.press)) send(press, "ui click", [&](Widget& x) { x.on_pointer_click(e); });
    }
}

std::string why_not_clickable(const Button& b) {
    // Comes first because the checks below go through the button's object.
    if (b.is_destroyed()) return "button was destroyed";
    const GameObject& obj = b.game_object();
    if (!obj.active_in_hierarchy()) {
        for (const GameObject* o = &obj; o; o = o->parent())
            if (!o->active_self()) return quoted_path(*o) + " is inactive";
        // Reached when the object and all its ancestors are switched on and yet it is not active.
        return quoted_path(obj) + " is not in a scene";
    }
    if (!b.enabled()) return "button is disabled";
    Canvas* c = Canvas::root_of(obj);
    if (!c) return "not under a Canvas";
    if (!c->enabled()) return "canvas on " + quoted_path(c->game_object()) + " is disabled";
    if (!b.interactable) return "button is not interactable";
    GroupState g = group_state(obj);
    if (!g.interactable)
        return "canvas group on " + quoted_path(g.non_interactable_by->game_object()) +
               " is not interactable";
    if (!g.blocks_raycasts)
        return "canvas group on " + quoted_path(g.non_blocking_by->game_object()) + " lets touches through";
    return "";
}

std::string click(Button& b) {
    std::string why = why_not_clickable(b);
    if (!why.empty()) return why;
    guarded("ui click", [&] { b.simulate_click(); });
    return "";
}

Widget* covered_by(Widget& w) {
    // Hidden touch controls join the search only when w is one itself; otherwise it could never be
    // found at its own centre.
    Widget* hit = top_widget_at(w.screen_rect().center(), w.hidden_touch_control());
    if (!hit) return nullptr;
    const GameObject& mine = w.game_object();
    const GameObject& other = hit->game_object();
    // A hit on w's own object or on a child, such as its label, is not a cover, since a press
    // there climbs back up towards w.
    if (&other == &mine || other.is_descendant_of(mine)) return nullptr;
    return hit;
}

void text_input(std::string_view utf8) {
    if (InputField* f = focused_input()) guarded("ui text input", [&] { f->insert(utf8); });
}

void key_input(Key key) {
    InputField* f = focused_input();
    if (!f) return;
    guarded("ui key input", [&] {
        switch (key) {
        case Key::Backspace:
            f->backspace();
            break;
        case Key::Delete:
            f->delete_forward();
            break;
        case Key::Left:
            f->set_caret_position(f->caret_position() - 1);
            break;
        case Key::Right:
            f->set_caret_position(f->caret_position() + 1);
            break;
        case Key::Home:
            f->set_caret_position(0);
            break;
        case Key::End:
            f->set_caret_position(f->length());
            break;
        case Key::Enter:
        case Key::Escape:
            // Both keys end the edit the same way; the field is not told which one it was.
            f->end_edit();
            break;
        }
    });
}

InputField* focused_input() {
    UiState* st = state(false);
    if (!st) return nullptr;
    InputField* f = st->focused.get();
    // A field that is hidden or disabled while it holds the focus gets no typing, though the
    // stored reference is left as it is.
    return f && f->is_focused() && f->is_active_and_enabled() ? f : nullptr;
}

} // namespace eng::ui
