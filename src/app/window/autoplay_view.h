// The autoplay in the window: the game plays itself at normal speed (or
// --speed times faster), with a caption saying what it is doing.
#pragma once
#include <functional>
#include <string>

#include "app/options.h"

namespace eng {
class World;
}

namespace app::window {

class DesktopInput;

// Runs the autoplay of `o`, calling `present` (the window's events and a
// picture) as its frames pass, paced to o.speed times real time. Returns the
// autoplay's exit status.
int watch_autoplay(const Options& o, const std::function<void()>& present);

// The window gained or lost the focus. The game saves either way; losing it lets go of what the
// player held (keys, pointers, the stick), but not while the autoplay plays: its held controls
// (a spray held down, the joystick of a walk) are its own, and letting go of them would make the
// window's autoplay differ from the headless one whenever the desktop moves the focus.
void focus_changed(bool has_focus, bool watching_autoplay, DesktopInput& input, eng::World& world);

// The caption at the top of the window (inside the frame's interface pass).
void draw_autoplay_caption(const std::string& text);

} // namespace app::window
