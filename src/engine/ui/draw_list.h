// What the renderer draws for the interface, in draw order (back to front).
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/image.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"

namespace eng::ui {

enum class DrawKind { Image, Text, InputCaret };

struct DrawItem {
    DrawKind kind = DrawKind::Image;
    Rect rect;            // pixels, y down
    glm::vec4 color{1.f}; // the widget's colour (times a button's tint)
    float alpha = 1.f;    // from canvas groups; multiply color.a by it
    bool clipped = false; // draw only inside clip
    Rect clip;
    // Image
    std::string sprite;
    Corners corners = Corners::Rounded;
    FillMethod fill_method = FillMethod::Horizontal;
    float fill_amount = 1.f;
    int fill_origin = 0;
    bool fill_clockwise = true;
    // Text and InputCaret (caret: index in characters into text)
    std::string text;
    float font_size = 0.f; // pixels
    TextAlign align = TextAlign::Center;
    int caret = 0;
    const Widget* widget = nullptr;
};

std::vector<DrawItem> collect_draw_items();

} // namespace eng::ui
