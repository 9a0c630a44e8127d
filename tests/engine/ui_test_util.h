// Helpers for the interface tests: a canvas at 1920x1080 (one pixel per unit)
// and widgets placed by screen pixels.
#pragma once
#include <string>

#include "engine/ui/ui.h"
#include "engine/world.h"

namespace ui_test {

// Restores the screen size after each test.
struct ScreenGuard {
    glm::vec2 saved = eng::ui::screen_size();
    ScreenGuard(float w = 1920.f, float h = 1080.f) { eng::ui::set_screen_size(w, h); }
    ~ScreenGuard() { eng::ui::set_screen_size(saved.x, saved.y); }
};

inline eng::GameObject& canvas(const std::string& name = "Canvas", int sort_order = 0) {
    auto& o = eng::create_object(name);
    o.add_component<eng::ui::Canvas>().sort_order = sort_order;
    return o;
}

// An object whose rectangle is (x, y, w, h) in screen pixels (y down), when
// its parent covers the whole screen at one pixel per unit.
inline eng::GameObject& box(const std::string& name, eng::GameObject& parent, float x, float y, float w,
                            float h) {
    auto& o = eng::ui::create_ui_object(name, &parent);
    auto* rt = o.get_component<eng::ui::RectTransform>();
    rt->set_anchor({0.f, 1.f});
    rt->pivot = {0.f, 1.f};
    rt->anchored_position = {x, -y};
    rt->size_delta = {w, h};
    return o;
}

inline eng::ui::Image& image_box(const std::string& name, eng::GameObject& parent, float x, float y, float w,
                                 float h) {
    return box(name, parent, x, y, w, h).add_component<eng::ui::Image>();
}

inline eng::ui::Button& button_box(const std::string& name, eng::GameObject& parent, float x, float y,
                                   float w, float h) {
    auto& o = box(name, parent, x, y, w, h);
    o.add_component<eng::ui::Image>();
    return o.add_component<eng::ui::Button>();
}

inline void tap(glm::vec2 p) {
    eng::ui::pointer_down(p);
    eng::ui::pointer_up(p);
}

} // namespace ui_test
