// Helpers of the game verbs (verbs_game.cpp).
#pragma once
#include "app/console.h"

namespace app {

// Registers the game's fields of the `state` snapshot: progress, level, hud, audio.
void add_game_state();

} // namespace app
