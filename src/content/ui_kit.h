// Helpers for authoring interface objects in code: containers, panels,
// labels and buttons laid out in canvas units (1920 x 1080 reference, y up,
// positions relative to an anchor point of the parent).
#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace content::ui {

// Anchor points of the parent rectangle.
inline constexpr glm::vec2 kCenter{0.5f, 0.5f}, kTop{0.5f, 1.f}, kBottom{0.5f, 0.f}, kLeft{0.f, 0.5f},
    kRight{1.f, 0.5f}, kTopLeft{0.f, 1.f}, kTopRight{1.f, 1.f}, kBottomLeft{0.f, 0.f}, kBottomRight{1.f, 0.f};

inline constexpr glm::vec4 kPanel{0.10f, 0.12f, 0.16f, 0.92f};
inline constexpr glm::vec4 kButton{0.95f, 0.62f, 0.12f, 1.f};
inline constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
inline constexpr glm::vec4 kDark{0.08f, 0.08f, 0.08f, 1.f};

struct Place {
    glm::vec2 anchor = kCenter;
    glm::vec2 pos{0.f};
    glm::vec2 size{100.f, 100.f};
};

// An empty container that fills its parent.
eng::GameObject& layer(std::string name, eng::GameObject& parent);
// A coloured rectangle.
eng::ui::Image& panel(std::string name, eng::GameObject& parent, Place at, glm::vec4 color = kPanel);
// A label (does not catch touches).
eng::ui::Text& label(std::string name, eng::GameObject& parent, std::string text, Place at,
                     float font_size = 40.f, glm::vec4 color = kWhite);
// A button with a caption child named "Text"; on_click is bound as scene content.
eng::ui::Button& button(std::string name, eng::GameObject& parent, std::string caption, Place at,
                        std::function<void()> on_click = {}, glm::vec4 color = kButton);

} // namespace content::ui
