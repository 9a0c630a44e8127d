// Base of every interface widget (Image, Text, Button, Slider, ...).
//
// A widget is a component on an object with a RectTransform (added when
// missing). Pointer input reaches widgets through the event system
// (event_system.h): the top-most raycast target under the pointer is found,
// then the press goes to the nearest widget on that object or its ancestors
// whose handles_pointer() is true, and drags to the nearest whose
// handles_drag() is true. Subclass and override to make a custom control,
// e.g. a hold-to-fill gauge:
//
//   struct FillControl : eng::ui::Widget {
//       bool handles_pointer() const override { return true; }
//       void on_pointer_down(const eng::ui::PointerEvent&) override { filling = true; }
//       void on_pointer_up(const eng::ui::PointerEvent&) override { filling = false; }
//   };
#pragma once
#include <glm/glm.hpp>

#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

struct PointerEvent {
    int pointer_id = 0;            // 0: mouse or first touch
    glm::vec2 position{0.f};       // pixels, y down
    glm::vec2 delta{0.f};          // movement since the last event, pixels
    glm::vec2 press_position{0.f}; // where the pointer went down
};

class Widget : public Component {
  public:
    // Whether the hit test sees this widget (it then blocks what lies below).
    bool raycast_target = true;
    // An on-screen touch control (a stick, a button that a key also works):
    // with its children, drawn and pressed only while touch_controls_shown().
    bool touch_only = false;
    // This widget or one above it is a touch control that is hidden now.
    bool hidden_touch_control() const;

    RectTransform& rect();
    Rect screen_rect() { return rect().screen_rect(); }
    // Canvas units to pixels for this widget's canvas (1 when not on one).
    float pixels_per_unit() const;

    // Active in the hierarchy, enabled, and every canvas group above lets
    // interaction through (see canvas_group.h).
    bool groups_allow_interaction() const;

    // ---- pointer input (override in controls)
    virtual bool handles_pointer() const { return false; }
    virtual bool handles_drag() const { return false; }
    // False: dragging starts with the first movement (joysticks, sliders);
    // true: only after the pointer moved drag_threshold pixels.
    virtual bool use_drag_threshold() const { return true; }
    virtual void on_pointer_down(const PointerEvent&) {}
    // Sent to the pressed widget when the pointer goes up anywhere, or when a
    // drag of another widget (a scroll view around a button) takes over.
    virtual void on_pointer_up(const PointerEvent&) {}
    // Released over the widget it went down on, without a drag taking over.
    virtual void on_pointer_click(const PointerEvent&) {}
    virtual void on_begin_drag(const PointerEvent&) {}
    virtual void on_drag(const PointerEvent&) {}
    virtual void on_end_drag(const PointerEvent&) {}
};

} // namespace eng::ui
