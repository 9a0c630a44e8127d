/*
 * Answers a widget's questions about its surroundings by looking up the object tree: its canvas
 * scale, canvas groups and touch-only ancestors.
 */
#include "engine/ui/widget.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout.h"
#include "engine/ui/screen.h"

namespace eng::ui {

RectTransform& Widget::rect() {
    return rect_of(game_object());
}

bool Widget::hidden_touch_control() const {
    if (touch_controls_shown()) return false;
    // Starts at the widget's own object, so a touch-only sibling component on it counts too.
    for (const GameObject* o = &game_object(); o; o = o->parent())
        for (const Widget* w : o->get_components<Widget>())
            if (w->touch_only) return true;
    return false;
}

float Widget::pixels_per_unit() const {
    return detail::pixels_per_unit_for(Canvas::root_of(game_object()));
}

bool Widget::groups_allow_interaction() const {
    return is_active_and_enabled() && group_state(game_object()).interactable;
}

} // namespace eng::ui
