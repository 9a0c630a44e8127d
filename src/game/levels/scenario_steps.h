// Steps that every level scenario shares: placing the player, switching the
// on-screen controls, the objective pop-up, the refuelling camera, the
// completion request, and the error of an operation a level does not support.
#pragma once
#include <stdexcept>
#include <string>

#include "engine/object.h"

namespace game {

// Thrown by a scenario operation that its level does not support; the caller's
// handler ends there and the error goes to the debug log.
struct NotImplemented : std::logic_error {
    using std::logic_error::logic_error;
};

namespace scenario {

// Moves the game manager's player to the marker (and turns it like the
// marker when with_rotation).
void place_player(const eng::GameObject& marker, bool with_rotation);
// The active flag of the HUD's on-screen controls.
void set_controls(bool value);
// Writes `text` into the first text element of the objective pop-up and
// shows the pop-up.
void show_objective(const std::string& text);
// Writes `text` into the objective pop-up without showing it: the objective
// panel, which reads the pop-up's text, says it from the next frame.
void keep_objective(const std::string& text);
// Closes the market and switches the level's refuelling camera.
void refuelling_camera(eng::GameObject& camera, bool value);
// Marks the level won and starts the HUD's level-completed sequence. A
// request while one has already been made is ignored.
void request_completion();

} // namespace scenario
} // namespace game
