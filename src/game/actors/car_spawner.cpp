/*
 * Creates cars up to a limit and sends them off in a fixed order: choose a template, instantiate
 * it, place the car, give it its fuel demand and path, then start it moving. The list of live cars
 * is the shared state: Spawn appends to it, and RemoveSpawn erases from it, which frees a place
 * for a later call.
 */
#include "game/actors/car_spawner.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/random.h"
#include "game/actors/car.h"
#include "game/equipment/car_tank.h"

namespace game {

void CarSpawner::awake() {
    if (!Instance) Instance = this;
}

void CarSpawner::Spawn(float fuelDemand) {
    // Cars destroyed elsewhere leave empty references, which would otherwise count against
    // maxSpawns.
    std::erase_if(spawns, [](const eng::Ref<eng::GameObject>& s) { return !s; });
    if (static_cast<int>(spawns.size()) >= maxSpawns) return;
    const int templates = static_cast<int>(carTemplates.size());
    if (templates == 0) {
        eng::log::error("CarSpawner: no car templates on '" + game_object().name + "'");
        return;
    }
    if (mode == SpawnMode::Random) r = eng::rnd::range(0, templates);
    r = std::clamp(r, 0, templates - 1);

    eng::GameObject& car_obj = eng::instantiate(carTemplates[static_cast<size_t>(r)]);
    Car* car = car_obj.get_component<Car>();
    if (car) {
        if (passengerOut) car->passengers = true;
        if (timer) car->timeLevel = true;
    }
    spawns.emplace_back(&car_obj);

    // With two cars already live the new one is the third, so it takes spawnPoints[2].
    size_t point = spawns.size() - 1;
    if (point >= spawnPoints.size()) {
        eng::log::error("CarSpawner: no spawn point " + std::to_string(point) + " on '" + game_object().name +
                        "'; using the last one");
        point = spawnPoints.empty() ? 0 : spawnPoints.size() - 1;
    }
    if (point < spawnPoints.size() && spawnPoints[point]) {
        car_obj.transform.set_position(spawnPoints[point]->transform.position());
        car_obj.transform.set_rotation(spawnPoints[point]->transform.rotation());
    }

    if (car) {
        car->fuelTank->requiredFuel = fuelDemand;
        car->pathMover->set_path(pathManager.get());
        car->pathMover->start_move();
    }
    // With three templates r runs 0, 1, 2, 0; in Random mode the next call overwrites it.
    r += 1;
    if (r >= templates) r = 0;
}

void CarSpawner::RemoveSpawn(eng::GameObject* spawn) {
    auto it = std::find_if(spawns.begin(), spawns.end(),
                           [spawn](const eng::Ref<eng::GameObject>& s) { return s && s.get() == spawn; });
    // An object that is not in the list is left alone, not destroyed.
    if (it == spawns.end()) return;
    spawns.erase(it);
    eng::destroy(spawn);
}

} // namespace game
