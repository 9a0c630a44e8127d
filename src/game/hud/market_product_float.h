// Glides a sold product straight to `endPoint` at 3 units per second once a
// caller sets `startMove`; it rests when within 0.1 of the point.
#pragma once
#include <glm/glm.hpp>

#include "engine/object.h"

namespace game {

class Product_Float : public eng::Component {
  public:
    bool startMove = false;
    glm::vec3 endPoint{0.f};

    void update() override;
};

} // namespace game
