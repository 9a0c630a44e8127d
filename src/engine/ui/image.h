// A coloured rectangle or sprite, optionally only partly filled (gauges,
// progress bars, radial timers).
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/widget.h"

namespace eng::ui {

enum class FillMethod {
    Horizontal, // fills from the left (origin 0) or the right (origin 1)
    Vertical,   // fills from the bottom (origin 0) or the top (origin 1)
    Radial,     // full circle from origin 0 bottom, 1 right, 2 top, 3 left
};

// How the corners of a plain image are drawn.
enum class Corners {
    Rounded, // slightly rounded (panels, buttons)
    Square,
    Round, // a circle when square, else a pill (a stick, its knob, a round button)
};

class Image : public Widget {
  public:
    std::string sprite; // sprite name; empty: a plain rectangle
    Corners corners = Corners::Rounded;
    glm::vec4 color{1.f, 1.f, 1.f, 1.f};
    FillMethod fill_method = FillMethod::Horizontal;
    int fill_origin = 0;
    bool fill_clockwise = true; // Radial only

    float fill_amount() const { return m_fill; }
    // Clamped to 0..1; NaN reads as 0.
    void set_fill_amount(float amount);

  private:
    float m_fill = 1.f;
};

} // namespace eng::ui
