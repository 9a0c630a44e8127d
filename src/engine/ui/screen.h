// Screen size and pixel rectangles shared by the interface widgets.
// Screen coordinates are pixels with the origin at the top-left corner and y
// pointing down (like window and touch coordinates).
#pragma once
#include <glm/glm.hpp>

namespace eng::ui {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0; // top-left corner and size, pixels

    bool contains(glm::vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    glm::vec2 size() const { return {w, h}; }
    Rect intersect(const Rect& o) const;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The window's drawable size in pixels; 1280x720 until the app sets it.
glm::vec2 screen_size();
void set_screen_size(float width, float height);

// Whether on-screen touch controls (widgets marked touch_only, and what lies
// under them) are shown and take pointer presses. On by default (a phone); a
// desktop window turns them off until the player touches the screen. Keys
// bound to a hidden button still click it.
bool touch_controls_shown();
void show_touch_controls(bool shown);

} // namespace eng::ui
