#include "content/tanker/third_lane.h"

#include <string>

#include "content/station/car_templates.h"
#include "content/station/layers.h"
#include "content/station/layout.h"
#include "content/station/shapes.h"
#include "content/tanker/delivery_layout.h"
#include "engine/graphics/highlight.h"
#include "engine/nav/nav_shapes.h"
#include "engine/path/waypoint_path.h"
#include "engine/physics/collider.h"
#include "game/actors/barrier.h"
#include "game/actors/car_destroyer.h"
#include "game/actors/car_spawner.h"
#include "game/equipment/fuel_nozzle.h"
#include "game/equipment/gas_station.h"
#include "game/equipment/refueling.h"

namespace content {
namespace {

using namespace shapes;
namespace dl = delivery_layout;

void build_roof(eng::GameObject& lane) {
    // The canopy reaches over the new lane on two more pillars.
    const float z = dl::kLane3Z + 1.45f;
    box("RoofExtension", &lane, {0, 5.6f, z}, {18.f, 0.4f, 6.f}, colour::canopy, Solid::None);
    box("StripeS", &lane, {0, 5.6f, z - 3.05f}, {18.2f, 0.5f, 0.1f}, colour::brand, Solid::None);
    for (float x : {-6.f, 6.f}) {
        eng::GameObject& pillar =
            cylinder("Pillar", &lane, {x, 2.8f, dl::kLane3IslandZ}, {0.45f, 5.6f, 0.45f}, colour::steel);
        pillar.get_component<eng::BoxCollider>()->carve = true;
    }
}

game::CarSpawner& build_traffic(eng::GameObject& station) {
    eng::GameObject& path_obj = node("CarPath3", &station, {0, 0, 0});
    auto& path = path_obj.add_component<eng::path::WaypointPath>();
    int k = 0;
    for (const glm::vec3& p : dl::kLane3CarPath)
        node("Waypoint" + std::to_string(k++), &path_obj, p);

    eng::GameObject& spawner_obj = node("CarSpawner3", &station, {0, 0, 0});
    auto& spawner = spawner_obj.add_component<game::CarSpawner>();
    spawner.carTemplates = car_templates();
    spawner.pathManager = &path;
    spawner.maxSpawns = layout::kSpawnPoints;
    spawner.mode = game::SpawnMode::Random;
    for (int s = 0; s < layout::kSpawnPoints; ++s)
        spawner.spawnPoints.emplace_back(
            &node("SpawnPoint" + std::to_string(s), &spawner_obj, dl::lane3_spawn_point(s), {0, 90, 0}));

    if (eng::GameObject* exit = station.find("CarExit"))
        if (auto* destroyer = exit->get_component<game::CarDestroyer>()) {
            eng::Ref<game::CarSpawner> ref = &spawner;
            destroyer->onTriggered.add_authored([ref](eng::GameObject* car) {
                if (ref) ref->RemoveSpawn(car);
            });
        }
    return spawner;
}

} // namespace

game::GasStation& build_third_lane(eng::GameObject& station, const ThirdLaneRig& rig) {
    const float lane_z = dl::kLane3Z;
    const float island_z = dl::kLane3IslandZ;
    const float top = layout::kIslandHeight;
    eng::GameObject& lane = node("Lane3", &station, {0, 0, 0});
    auto& gas = lane.add_component<game::GasStation>();

    eng::GameObject& island =
        box("Island", &lane, {0, top / 2, island_z}, {layout::kIslandSize.x, top, layout::kIslandSize.y},
            colour::kerb, Solid::Block, layers::Ground);
    island.add_component<eng::NavWalkable>(glm::vec3{layout::kIslandSize.x, top, layout::kIslandSize.y});
    eng::GameObject& pump =
        box("Pump", &lane, {layout::kPumpX, top + 0.9f, island_z}, {0.9f, 1.8f, 0.6f}, colour::pump);
    pump.get_component<eng::BoxCollider>()->carve = true;
    mesh(pump, eng::Shape::Box, {0.6f, 0.35f, 0.02f}, colour::screen, {0, 0.45f, -0.31f}).emissive = true;
    mesh(pump, eng::Shape::Box, {0.95f, 0.2f, 0.65f}, colour::brand, {0, 0.95f, 0});
    box("LaneNumber", &lane, {layout::kPumpX, top + 1.55f, island_z - 0.32f}, {0.3f, 0.3f, 0.02f},
        colour::lineWhite, Solid::None);

    const glm::vec3 slot_pos{layout::kPumpX + 0.25f, top + 1.05f, island_z - 0.42f};
    eng::GameObject& holder = node("Nozzle", &lane, slot_pos);
    holder.layer = layers::Interactable;
    holder.add_component<eng::BoxCollider>(glm::vec3{0.45f, 0.6f, 0.3f});
    auto& outline = holder.add_component<eng::Outline>();
    outline.set_enabled(false);
    eng::GameObject& slot = node("Slot", &holder, {0, 0, 0}, {0, 180, 0});
    eng::GameObject& model = node("NozzleModel", &slot, {0, 0, 0});
    mesh(model, eng::Shape::Box, {0.12f, 0.32f, 0.12f}, colour::nozzle);
    mesh(model, eng::Shape::Cylinder, {0.05f, 0.25f, 0.05f}, colour::steel, {0, 0.1f, 0.12f});
    auto& nozzle = holder.add_component<game::FuelNozzle>();
    nozzle.slot = &slot;
    nozzle.nozzle = &model;
    nozzle.hand = rig.hand;
    nozzle.nozzleInHand = rig.nozzleInHand;
    nozzle.outline = &outline;
    nozzle.gasStation = &gas;

    cylinder("BarrierPost", &lane, {layout::kBarrierX, 0.6f, island_z - 0.3f}, {0.25f, 1.2f, 0.25f},
             colour::steel);
    eng::GameObject& bar = box("Barrier", &lane, {layout::kBarrierX, 0.9f, lane_z}, {0.16f, 0.16f, 2.8f},
                               colour::barrierRed, Solid::Block, layers::Barrier);
    for (int s = -1; s <= 1; ++s)
        mesh(bar, eng::Shape::Box, {0.17f, 0.17f, 0.3f}, colour::lineWhite,
             {0, 0, 0.8f * static_cast<float>(s)});
    auto& barrier = bar.add_component<game::Barrier>();
    barrier.duration = 0.7f;

    box("LaneMarkS3", &lane, {0, 0.03f, lane_z - 1.4f}, {20.f, 0.01f, 0.12f}, colour::lineWhite, Solid::None);
    build_roof(lane);

    gas.nozzle = &nozzle;
    gas.barrier = &barrier;
    gas.refueling = rig.refueling;
    build_traffic(station);
    return gas;
}

} // namespace content
