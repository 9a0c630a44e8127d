// Samples the on-screen joystick and look pad every frame. Switching the
// component on or off zeroes both vectors, so a frozen player stops at once;
// so does hiding the on-screen controls, opening a popup or panel (the
// pointer is the panel's then) and typing in a text field: the player
// neither walks nor turns meanwhile, whatever device the axes come from.
// While walking is held (an item flying to or from the hand) only the
// movement is zeroed: a look sent meanwhile still turns the view.
#pragma once
#include <glm/glm.hpp>

#include "engine/object.h"

namespace game {

class PlayerInput : public eng::Component {
  public:
    glm::vec2 look{0.f};                // look-pad drag of this frame
    glm::vec2 movement{0.f};            // joystick: x sideways, y forwards
    eng::Ref<eng::GameObject> controls; // the HUD's on-screen controls; none: always on
    bool walkingHeld = false;           // Player::HoldStill: no walking, the view still turns

    void update() override;
    void on_enable() override;
    void on_disable() override;
};

} // namespace game
