// The hold-to-fill panel shown during a refuelling: the car's demand, the
// litres pumped, the accuracy score, a target needle and a fuel needle, and
// the fill control (held with a pointer, the "Fill" key, or the console's
// press / release).
#pragma once
#include "engine/object.h"

namespace game {
class Refueling;
}

namespace content {

game::Refueling& build_refueling_panel(eng::GameObject& hud);

} // namespace content
