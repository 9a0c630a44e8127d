/*
 * Registers the first Player and switches its input and detection together.
 */
#include "game/player/player.h"

#include "game/player/fps_interactor.h"
#include "game/player/player_input.h"

namespace game {

void Player::awake() {
    if (!Instance) Instance = this;
}

void Player::Immobalize(bool value) {
    if (value) {
        input->set_enabled(false);
        interactor->SetDetectionActive(false);
    } else {
        input->set_enabled(true);
        // The flag is enough here; the next detect_pass finds the focus again.
        interactor->detect = true;
    }
}

} // namespace game
