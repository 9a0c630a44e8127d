// A third pump lane south of lane 1 for the timed multi-lane level: its
// island, pump, nozzle, barrier and GasStation, its car path through the lane
// to the station's exit, and its car spawner.
#pragma once
#include "engine/object.h"

namespace game {
class GasStation;
class CarSpawner;
class Refueling;
} // namespace game

namespace content {

struct ThirdLaneRig {
    eng::GameObject* hand = nullptr;         // the player's hand point
    eng::GameObject* nozzleInHand = nullptr; // the nozzle shown in the hand
    game::Refueling* refueling = nullptr;    // the station's refuelling panel
};

// Builds "Lane3", "CarPath3" and "CarSpawner3" under the station's root (the
// names the station's own lookups use) and lets the station's exit remove
// this lane's cars.
game::GasStation& build_third_lane(eng::GameObject& station, const ThirdLaneRig& rig);

} // namespace content
