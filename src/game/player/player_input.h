// Samples the on-screen joystick and look pad every frame. Switching the
// component on or off zeroes both vectors, so a frozen player stops at once.
#pragma once
#include <glm/glm.hpp>

#include "engine/object.h"

namespace game {

class PlayerInput : public eng::Component {
  public:
    glm::vec2 look{0.f};     // look-pad drag of this frame
    glm::vec2 movement{0.f}; // joystick: x sideways, y forwards

    void update() override;
    void on_enable() override;
    void on_disable() override;
};

} // namespace game
