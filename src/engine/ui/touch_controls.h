// On-screen controls that write input axes (engine/input.h).
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/event.h"
#include "engine/ui/widget.h"

namespace eng::ui {

// A fixed joystick: while held, the pointer's offset from the widget's centre,
// divided by `radius` (canvas units) and limited to the unit circle, is
// written to the two axes (x right, y up). Releasing it, or the joystick being
// deactivated while held, writes zero.
class Joystick : public Widget {
  public:
    float radius = 100.f;
    float dead_zone = 0.f; // offsets shorter than this (0..1) read as zero
    float response = 1.f;  // the push past the dead zone (0..1) is raised to this power
    std::string horizontal_axis = "Horizontal";
    std::string vertical_axis = "Vertical";
    RectTransform* handle = nullptr; // optional knob, moved to the offset

    glm::vec2 value() const { return m_value; }
    bool is_held() const { return m_held; }

    bool handles_pointer() const override { return true; }
    bool handles_drag() const override { return true; }
    bool use_drag_threshold() const override { return false; }
    void on_pointer_down(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;
    void on_disable() override;

  private:
    void set_value(glm::vec2 v, glm::vec2 knob);
    void follow(glm::vec2 pointer);
    glm::vec2 m_value{0.f};
    bool m_held = false;
    int m_pointer = 0;
};

// A look pad: each drag movement adds delta (canvas units, y up) times
// `sensitivity` to the axes for the current frame (input::add_axis_delta), so
// they read the frame's drag amount and zero when the finger rests.
class TouchPad : public Widget {
  public:
    float sensitivity = 0.1f;
    // The player's own settings on top of the authored sensitivity.
    float setting_scale = 1.f;
    bool invert_vertical = false;
    std::string horizontal_axis = "Mouse X";
    std::string vertical_axis = "Mouse Y";
    Event<> on_drag_begin;
    Event<> on_drag_end;

    bool is_dragging() const { return m_dragging; }

    bool handles_drag() const override { return true; }
    bool use_drag_threshold() const override { return false; }
    void on_begin_drag(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;
    void on_end_drag(const PointerEvent& e) override;
    void on_disable() override;

  private:
    bool m_dragging = false;
    int m_pointer = 0;
};

} // namespace eng::ui
