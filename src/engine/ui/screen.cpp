/*
 * Holds the screen size and the touch-control switch as globals behind accessors, and intersects
 * pixel rectangles.
 */
#include "engine/ui/screen.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

namespace {
glm::vec2 g_screen{1280.f, 720.f};
bool g_touch_controls = true;
} // namespace

bool touch_controls_shown() {
    return g_touch_controls;
}

void show_touch_controls(bool shown) {
    g_touch_controls = shown;
}

Rect Rect::intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that do not meet get zero width or height, so contains() fails for every point:
    // 0..10 and 20..30 give x 20, width 0.
    return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

glm::vec2 screen_size() {
    return g_screen;
}

void set_screen_size(float width, float height) {
    // A minimised window reports 0; keep the layout finite.
    auto sane = [](float v) { return std::isfinite(v) && v >= 1.f ? v : 1.f; };
    g_screen = {sane(width), sane(height)};
}

} // namespace eng::ui
