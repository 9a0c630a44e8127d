/*
 * Sets the player's input component, its walking flag and the interactor's detection together, for
 * free play, a full freeze or a look-only hold.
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
        // Also ends a hold begun by HoldStill, which releases through here.
        input->walkingHeld = false;
        input->set_enabled(true);
        interactor->detect = true;
    }
}

void Player::HoldStill(bool value) {
    if (!value) return Immobalize(false);
    input->walkingHeld = true;
    input->set_enabled(true);
    interactor->SetDetectionActive(false);
}

} // namespace game
