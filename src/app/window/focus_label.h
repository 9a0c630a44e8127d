// The text beside the aiming dot: the key that uses what the player looks at
// and what it is ("E  Nozzle"), so a newcomer sees what pressing E will do.
#pragma once
#include <string>

namespace app::window {

// "" when nothing usable is in focus.
std::string focus_label();

} // namespace app::window
