// The windowed game: an SDL2 window with the 3D station, the HUD, sound and
// desktop controls. Returns app::kNoWindow when no display can be opened so
// the caller falls back to the headless game.
#pragma once
#include "app/options.h"

namespace app::window {

int run(const app::Options& o);

} // namespace app::window
