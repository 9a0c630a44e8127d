// One pump lane of the station and its traffic, wherever the lane stands.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/object.h"
#include "game/actors/car_spawner.h"  // SpawnMode
#include "game/equipment/refueling.h" // complete: stations keep the panel as a Ref

namespace game {
class GasStation;
class CarDestroyer;
} // namespace game

namespace content {

struct LaneRig {
    eng::GameObject* hand = nullptr;         // the player's hand point
    eng::GameObject* nozzleInHand = nullptr; // the nozzle shown in the hand
    game::Refueling* refueling = nullptr;    // the shared refuelling panel
};

// Where a lane stands and what it is called. Cars drive east along lane_z
// and stop at the barrier with their left flank towards the island.
struct LanePlace {
    int number = 1;       // 1-based: "Lane<n>", "CarPath<n>", "CarSpawner<n>"
    float lane_z = 0.f;   // the cars' centre line
    float island_z = 0.f; // the pump island, north of the lane
};

// The cars of a lane: their path from the road through the lane and away,
// where they appear, and how the spawner picks a template.
struct LaneTraffic {
    std::vector<glm::vec3> path;
    std::vector<glm::vec3> spawnPoints;
    game::SpawnMode mode = game::SpawnMode::Random;
};

// "Lane<n>" under `station`: island, pump, nozzle, barrier and cameras, with
// its GasStation.
game::GasStation& build_lane(eng::GameObject& station, const LanePlace& place, const LaneRig& rig);
// "CarPath<n>" and "CarSpawner<n>" (spawn points included; one live car per
// spawn point) under `station`.
game::CarSpawner& build_lane_traffic(eng::GameObject& station, int number, const LaneTraffic& traffic);
// Lets the station's exit remove the spawner's cars.
void remove_at_exit(game::CarDestroyer& exit, game::CarSpawner& spawner);

} // namespace content
