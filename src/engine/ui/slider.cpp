/*
 * Keeps a number within two limits and turns presses and drags into changes of it. A pointer
 * position becomes a fraction of the on-screen rectangle, then a value through
 * set_normalized_value() and set_value(), which stores it, moves the fill, handle and text, and
 * only then notifies. value() clamps again on reading, so limits changed after a set still hold.
 */
#include "engine/ui/slider.h"

#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

float Slider::clamp_value(float v) const {
    // min_value may be above max_value; std::clamp needs its bounds in order.
    float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
    v = std::clamp(v, lo, hi);
    return whole_numbers ? std::round(v) : v;
}

float Slider::value() const {
    return clamp_value(m_value);
}

void Slider::set_value_without_notify(float v) {
    if (std::isnan(v)) return;
    m_value = clamp_value(v);
    sync_parts();
}

void Slider::set_value(float v) {
    if (std::isnan(v)) return;
    float before = value();
    set_value_without_notify(v);
    if (value() != before) on_value_changed.invoke(value());
}

float Slider::normalized_value() const {
    // Equal limits would divide by zero below.
    if (min_value == max_value) return 0.f;
    return std::clamp((value() - min_value) / (max_value - min_value), 0.f, 1.f);
}

void Slider::set_normalized_value(float t) {
    if (std::isnan(t)) return;
    // Limits 10 and 20 with t 0.25 give 12.5, or 13 with whole_numbers.
    set_value(min_value + (max_value - min_value) * std::clamp(t, 0.f, 1.f));
}

bool Slider::is_interactable() const {
    return interactable && groups_allow_interaction();
}

void Slider::sync_parts() {
    float t = normalized_value();
    bool across = direction == Direction::LeftToRight;
    if (fill_rect) {
        fill_rect->anchor_min = {0.f, 0.f};
        fill_rect->anchor_max = across ? glm::vec2(t, 1.f) : glm::vec2(1.f, t);
    }
    if (handle_rect) {
        handle_rect->anchor_min = across ? glm::vec2(t, 0.f) : glm::vec2(0.f, t);
        handle_rect->anchor_max = across ? glm::vec2(t, 1.f) : glm::vec2(1.f, t);
    }
    if (value_text && value_format) value_text->text = value_format(value());
}

namespace {
// A press at the very end of the bar (where the handle half covers it) is
// that end: the far left gives 0, not a sliver above it.
float snapped_to_ends(float t) {
    // On a bar 200 pixels wide, a press 4 pixels in is 0.02 and gives 0; one at 196 is 0.98 and
    // gives 1.
    constexpr float kEnd = 0.025f;
    return t < kEnd ? 0.f : t > 1.f - kEnd ? 1.f : t;
}
} // namespace

void Slider::set_from_pointer(glm::vec2 p) {
    Rect r = screen_rect();
    if (direction == Direction::LeftToRight) {
        if (r.w > 0) set_normalized_value(snapped_to_ends((p.x - r.x) / r.w));
    } else if (r.h > 0) {
        set_normalized_value(snapped_to_ends((r.y + r.h - p.y) / r.h)); // screen y grows downwards
    }
}

void Slider::on_pointer_down(const PointerEvent& e) {
    if (is_interactable()) set_from_pointer(e.position);
}

void Slider::on_drag(const PointerEvent& e) {
    if (is_interactable()) set_from_pointer(e.position);
}

} // namespace eng::ui
