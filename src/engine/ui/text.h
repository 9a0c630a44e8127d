// A text label.
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/widget.h"

namespace eng::ui {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public Widget {
  public:
    Text() { raycast_target = false; } // labels do not catch touches unless asked to
    std::string text;                  // UTF-8
    float font_size = 32.f;            // canvas units
    glm::vec4 color{0.f, 0.f, 0.f, 1.f};
    TextAlign align = TextAlign::Center;
};

} // namespace eng::ui
