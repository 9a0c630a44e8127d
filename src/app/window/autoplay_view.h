// The autoplay in the window: the game plays itself at normal speed (or
// --speed times faster), with a caption saying what it is doing.
#pragma once
#include <functional>
#include <string>

#include "app/options.h"

namespace app::window {

// Runs the autoplay of `o`, calling `present` (the window's events and a
// picture) as its frames pass, paced to o.speed times real time. Returns the
// autoplay's exit status.
int watch_autoplay(const Options& o, const std::function<void()>& present);

// The caption at the top of the window (inside the frame's interface pass).
void draw_autoplay_caption(const std::string& text);

} // namespace app::window
