// Outline highlight: while this component is enabled (on an active object)
// the renderer draws a coloured outline around every mesh of the object and
// of its children. Equipment switches it with set_enabled() on focus and
// unfocus; scenes usually build it disabled.
#pragma once
#include <glm/glm.hpp>

#include "engine/object.h"

namespace eng {

// What the aiming dot is on: a bright cyan, thick outline that stands out
// from every other (and from the station's yellows).
inline constexpr glm::vec4 kFocusOutline{0.3f, 0.95f, 1.f, 1.f};
inline constexpr float kFocusOutlineWidth = 5.f;
// Something waiting for the player (a car at a pump): thin amber.
inline constexpr glm::vec4 kCueOutline{1.f, 0.72f, 0.1f, 1.f};
inline constexpr float kCueOutlineWidth = 2.f;

class Outline : public Component {
  public:
    Outline() = default;
    explicit Outline(glm::vec4 colour, float width = 3.f) : colour(colour), width(width) {}

    glm::vec4 colour{1.f, 0.85f, 0.1f, 1.f};
    float width = 3.f; // pixels at the reference height of 720

    bool shown() const { return is_active_and_enabled(); }
};

} // namespace eng
