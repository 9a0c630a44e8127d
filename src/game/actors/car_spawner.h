// Creates customer cars from templates at spawn points and sends them along
// the station's path. At most `maxSpawns` cars are on the way; the n-th live
// car starts at the n-th spawn point.
#pragma once
#include <vector>

#include "engine/object.h"
#include "engine/path/waypoint_path.h"
#include "engine/world.h"

namespace game {

enum class SpawnMode { Random = 0, RoundRobin = 1 };

class CarSpawner : public eng::Component {
  public:
    std::vector<eng::Template> carTemplates;
    std::vector<eng::Ref<eng::GameObject>> spawnPoints;
    int maxSpawns = 5;
    std::vector<eng::Ref<eng::GameObject>> spawns; // the live cars
    eng::Ref<eng::path::WaypointPath> pathManager;
    bool timer = false; // cars belong to a timed level
    SpawnMode mode = SpawnMode::Random;
    int r = 0; // index of the next template
    bool passengerOut = false;
    // The first spawner created.
    inline static eng::Ref<CarSpawner> Instance;

    void Spawn(float fuelDemand);
    void RemoveSpawn(eng::GameObject* spawn);

    void awake() override;
};

} // namespace game
