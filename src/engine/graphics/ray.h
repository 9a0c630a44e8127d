// A half-line in world space, e.g. from a camera through a point of the view.
#pragma once
#include <glm/glm.hpp>

namespace eng {

struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f}; // unit length

    glm::vec3 point(float distance) const { return origin + direction * distance; }
};

} // namespace eng
