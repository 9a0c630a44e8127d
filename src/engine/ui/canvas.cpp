/*
 * Works out how many pixels one canvas unit covers, from which size derives the canvas' extent;
 * root_of climbs the parents to the outermost Canvas.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/ui/screen.h"

namespace eng::ui {

float Canvas::pixels_per_unit() const {
    if (scale_mode == ScaleMode::ConstantPixelSize)
        return std::isfinite(scale_factor) && scale_factor > 0 ? scale_factor : 1.f;
    glm::vec2 screen = screen_size();
    // Written as a negation so that NaN also falls back to 1.
    if (!(reference_resolution.x > 0 && reference_resolution.y > 0)) return 1.f;
    // Blend in log space so that matching halfway treats doubling and halving alike.
    float lw = std::log2(screen.x / reference_resolution.x);
    float lh = std::log2(screen.y / reference_resolution.y);
    float m = std::isfinite(match) ? std::fmin(std::fmax(match, 0.f), 1.f) : 0.5f;
    // With the default fields, a 3840x1080 screen gives lw = 1, lh = 0 and 2^0.5, about 1.41.
    return std::exp2(lw + (lh - lw) * m);
}

glm::vec2 Canvas::size() const {
    return screen_size() / pixels_per_unit();
}

Canvas* Canvas::root_of(const GameObject& obj) {
    Canvas* top = nullptr;
    for (const GameObject* o = &obj; o; o = o->parent())
        if (auto* c = o->get_component<Canvas>()) top = c;
    return top;
}

} // namespace eng::ui
