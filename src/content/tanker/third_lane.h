// A third pump lane south of lane 1 for the timed multi-lane level: the
// station's lane (island, pump, nozzle, barrier and GasStation) at lane 3's
// place, a number plate on its pump, the canopy reaching over it, its car
// path through the lane to the station's exit, and its car spawner.
#pragma once
#include "content/station/lanes.h"
#include "engine/object.h"

namespace game {
class GasStation;
} // namespace game

namespace content {

// Builds "Lane3", "CarPath3" and "CarSpawner3" under the station's root (the
// names the station's own lookups use) and lets the station's exit remove
// this lane's cars.
game::GasStation& build_third_lane(eng::GameObject& station, const LaneRig& rig);

} // namespace content
