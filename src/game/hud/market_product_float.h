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
    // When set, the glide ends on this object wherever it has moved meanwhile
    // (the hand, which turns with the view), not where it was at the start.
    eng::Ref<eng::GameObject> follow;

    void update() override;
};

} // namespace game
