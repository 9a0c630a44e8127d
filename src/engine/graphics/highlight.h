// Outline highlight: while this component is enabled (on an active object)
// the renderer draws a coloured outline around every mesh of the object and
// of its children. Equipment switches it with set_enabled() on focus and
// unfocus; scenes usually build it disabled.
#pragma once
#include <glm/glm.hpp>

#include "engine/object.h"

namespace eng {

class Outline : public Component {
  public:
    Outline() = default;
    explicit Outline(glm::vec4 colour, float width = 3.f) : colour(colour), width(width) {}

    glm::vec4 colour{1.f, 0.85f, 0.1f, 1.f};
    float width = 3.f; // pixels at the reference height of 720

    bool shown() const { return is_active_and_enabled(); }
};

} // namespace eng
