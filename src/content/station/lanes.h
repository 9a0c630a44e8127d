// One pump lane of the station and its traffic.
#pragma once
#include "engine/object.h"
#include "game/equipment/refueling.h" // complete: stations keep the panel as a Ref

namespace game {
class GasStation;
class CarSpawner;
} // namespace game

namespace content {

struct LaneRig {
    eng::GameObject* hand = nullptr;         // the player's hand point
    eng::GameObject* nozzleInHand = nullptr; // the nozzle shown in the hand
    game::Refueling* refueling = nullptr;    // the shared refuelling panel
};

// Lane `index` (0-based) under `station`: island, pump, nozzle, barrier and
// cameras, with its GasStation.
game::GasStation& build_lane(eng::GameObject& station, int index, const LaneRig& rig);
// The lane's car path and spawner (spawn points included).
game::CarSpawner& build_lane_traffic(eng::GameObject& station, int index);

} // namespace content
