// The root of an interface tree. Widgets below a Canvas are laid out in
// canvas units and drawn over the 3D view; the canvas scales its reference
// resolution to the screen.
#pragma once
#include <glm/glm.hpp>

#include "engine/object.h"

namespace eng::ui {

enum class ScaleMode {
    ConstantPixelSize,   // one canvas unit = scale_factor pixels
    ScaleWithScreenSize, // reference_resolution maps onto the screen, blending width/height by `match`
};

class Canvas : public Component {
  public:
    ScaleMode scale_mode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 reference_resolution{1920.f, 1080.f};
    float match = 0.5f;       // 0: match the width, 1: match the height
    float scale_factor = 1.f; // ConstantPixelSize only
    int sort_order = 0;       // higher orders draw on top and are hit first

    // Pixels per canvas unit for the current screen size.
    float pixels_per_unit() const;
    // The canvas' own size in canvas units (the screen divided by the scale).
    glm::vec2 size() const;
    // The root canvas an object belongs to (the top-most Canvas among its
    // ancestors, itself included), or nullptr.
    static Canvas* root_of(const GameObject& obj);
};

} // namespace eng::ui
