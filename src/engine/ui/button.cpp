#include "engine/ui/button.h"

#include <utility>

#include "engine/ui/canvas_group.h"

namespace eng::ui {

bool Button::is_interactable() const {
    return interactable && groups_allow_interaction();
}

glm::vec4 Button::current_tint() const {
    if (!is_interactable()) return disabled_color;
    return m_pressed ? pressed_color : normal_color;
}

void Button::on_pointer_down(const PointerEvent&) {
    if (!is_interactable()) return;
    m_pressed = m_armed = true;
    on_press.invoke();
}

void Button::on_pointer_up(const PointerEvent&) {
    if (!m_pressed) return;
    m_pressed = false;
    on_release.invoke();
}

void Button::on_pointer_click(const PointerEvent&) {
    bool armed = std::exchange(m_armed, false);
    if (armed && is_interactable()) clicked();
}

void Button::simulate_click() {
    if (is_interactable()) clicked();
}

// A held control that disappears must not stay held (a fill gauge would run on),
// and its press can no longer become a click.
void Button::on_disable() {
    m_armed = false;
    on_pointer_up(PointerEvent{});
}

void Toggle::set_on(bool on) {
    if (m_on == on) return;
    m_on = on;
    on_value_changed.invoke(on);
}

void Toggle::clicked() {
    set_on(!m_on);
    on_click.invoke();
}

} // namespace eng::ui
