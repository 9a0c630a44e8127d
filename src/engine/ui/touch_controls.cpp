#include "engine/ui/touch_controls.h"

#include "engine/input.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

// ---- Joystick

void Joystick::set_value(glm::vec2 v, glm::vec2 knob) {
    m_value = v;
    input::set_axis(horizontal_axis, v.x);
    input::set_axis(vertical_axis, v.y);
    if (handle) handle->anchored_position = knob * radius;
}

void Joystick::follow(glm::vec2 pointer) {
    float r = radius * pixels_per_unit();
    if (!(r > 0)) return;
    glm::vec2 off = (pointer - screen_rect().center()) / r;
    off.y = -off.y; // up on screen is positive
    float len = glm::length(off);
    if (len > 1.f) off /= len, len = 1.f;
    // Past the dead zone the push grows from zero, raised to `response`: with
    // more than 1 a small push walks slowly and the rim still walks at full pace.
    const float dz = std::clamp(dead_zone, 0.f, 0.95f);
    glm::vec2 v{0.f};
    if (len > dz && len > 0.f) {
        const float t = dz > 0.f ? (len - dz) / (1.f - dz) : len;
        v = off / len * std::pow(t, std::max(response, 0.1f));
    }
    set_value(v, off); // the knob stays under the finger
}

void Joystick::on_pointer_down(const PointerEvent& e) {
    if (m_held || !groups_allow_interaction()) return;
    m_held = true;
    m_pointer = e.pointer_id;
    follow(e.position);
}

void Joystick::on_drag(const PointerEvent& e) {
    // Canvas groups are checked only on the press, so a hold already begun keeps steering.
    if (m_held && e.pointer_id == m_pointer) follow(e.position);
}

void Joystick::on_pointer_up(const PointerEvent& e) {
    if (!m_held || e.pointer_id != m_pointer) return;
    m_held = false;
    set_value({0.f, 0.f}, {0.f, 0.f});
}

void Joystick::on_disable() {
    // Hidden controls (a cut-scene, the market) must not leave the player walking.
    if (!m_held) return;
    m_held = false;
    set_value({0.f, 0.f}, {0.f, 0.f});
}

// ---- TouchPad

void TouchPad::on_begin_drag(const PointerEvent& e) {
    if (m_dragging || !groups_allow_interaction()) return;
    m_dragging = true;
    m_pointer = e.pointer_id;
    on_drag_begin.invoke();
}

void TouchPad::on_drag(const PointerEvent& e) {
    if (!m_dragging || e.pointer_id != m_pointer) return;
    glm::vec2 d = e.delta / pixels_per_unit() * setting_scale;
    input::add_axis_delta(horizontal_axis, d.x * sensitivity);
    // A finger moving up 20 units gives d.y = -20, which adds 2 at sensitivity 0.1, or -2 when
    // inverted.
    input::add_axis_delta(vertical_axis, (invert_vertical ? d.y : -d.y) * sensitivity);
}

void TouchPad::on_end_drag(const PointerEvent& e) {
    if (!m_dragging || e.pointer_id != m_pointer) return;
    m_dragging = false;
    on_drag_end.invoke();
}

void TouchPad::on_disable() {
    if (!m_dragging) return;
    // Cleared before the event, so a handler that leads back here cannot send on_drag_end twice.
    m_dragging = false;
    on_drag_end.invoke();
}

} // namespace eng::ui
