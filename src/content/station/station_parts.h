// The parts of a built station that levels and tools reach.
#pragma once
#include <vector>

namespace game {
class GasStation;
class CarSpawner;
class CarDestroyer;
class Player;
class Refueling;
} // namespace game

namespace content {

// The parts of a built station that levels and tools reach, found by name.
struct StationParts {
    std::vector<game::GasStation*> lanes;    // lane 1 first
    std::vector<game::CarSpawner*> spawners; // one per lane, same order
    game::CarDestroyer* exit = nullptr;
    game::Refueling* refueling = nullptr;
    game::Player* player = nullptr;
};

} // namespace content
