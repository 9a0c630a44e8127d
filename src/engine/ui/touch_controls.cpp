/*
 * Turns pointer events into input axis writes. Each control claims one pointer and ignores others
 * until that one lets go or the control is disabled. The joystick sets its axes to an absolute
 * offset and so must write zero at the end, whereas the pad adds movement and only has to announce
 * that its drag ended.
 */
#include "engine/ui/touch_controls.h"

#include "engine/input.h"

namespace eng::ui {

// ---- Joystick

void Joystick::set_value(glm::vec2 v) {
    m_value = v;
    input::set_axis(horizontal_axis, v.x);
    input::set_axis(vertical_axis, v.y);
    if (handle) handle->anchored_position = v * radius;
}

void Joystick::follow(glm::vec2 pointer) {
    float r = radius * pixels_per_unit();
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if (!(r > 0)) return;
    glm::vec2 off = (pointer - screen_rect().center()) / r;
    off.y = -off.y; // up on screen is positive
    float len = glm::length(off);
    // Keeps the direction when limiting: an offset of (3, 4) has length 5 and becomes (0.6, 0.8).
    if (len > 1.f) off /= len;
    if (len < dead_zone) off = {0.f, 0.f};
    set_value(off);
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
    set_value({0.f, 0.f});
}

void Joystick::on_disable() {
    // Hidden controls (a cut-scene, the market) must not leave the player walking.
    if (!m_held) return;
    m_held = false;
    set_value({0.f, 0.f});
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
