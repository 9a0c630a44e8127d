#include "content/station/lanes.h"

#include <string>

#include "content/station/car_templates.h"
#include "content/station/layers.h"
#include "content/station/layout.h"
#include "content/station/shapes.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/highlight.h"
#include "engine/nav/nav_shapes.h"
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

eng::GameObject& lane_camera(std::string name, eng::GameObject& lane, glm::vec3 pos, glm::vec3 target) {
    eng::GameObject& cam = node(std::move(name), &lane, pos);
    cam.transform.look_at(target);
    cam.add_component<eng::Camera>().depth = 10.f;
    cam.set_active(false);
    return cam;
}

} // namespace

game::GasStation& build_lane(eng::GameObject& station, const LanePlace& place, const LaneRig& rig) {
    const float lane_z = place.lane_z;
    const float island_z = place.island_z;
    const float top = layout::kIslandHeight;
    eng::GameObject& lane = node("Lane" + std::to_string(place.number), &station, {0, 0, 0});
    auto& gas = lane.add_component<game::GasStation>();

    // The island the pump stands on (a kerb the player steps onto).
    eng::GameObject& island =
        box("Island", &lane, {0, top / 2, island_z}, {layout::kIslandSize.x, top, layout::kIslandSize.y},
            colour::kerb, Solid::Block, layers::Ground);
    island.add_component<eng::NavWalkable>(glm::vec3{layout::kIslandSize.x, top, layout::kIslandSize.y});

    // The pump, facing its lane (south): a bevelled cabinet on a plinth, its
    // lit display and price panel, the brand head, the hose and the nozzle
    // in its holder on the lane side, where the car's fuel cap comes. The
    // cabinet stands back on its island so that the widest car, parked,
    // leaves a player's body (0.7 m) and a hand's width between its flank
    // and the cabinet's face.
    const float px = layout::kPumpX;
    const float pz = island_z + layout::kPumpSetBack;
    eng::GameObject& pump = obstacle("Pump", &lane, {px, top + 0.9f, pz}, {0.9f, 1.8f, 0.6f}, colour::pump);
    pump.get_component<eng::MeshRenderer>()->shape = eng::Shape::Bevel;
    mesh(pump, eng::Shape::Box, {1.0f, 0.12f, 0.7f}, colour::steel, {0, -0.86f, 0}); // plinth
    for (float face : {-1.f, 1.f}) {
        mesh(pump, eng::Shape::Box, {0.6f, 0.32f, 0.02f}, colour::screen, {0, 0.42f, face * 0.31f}).emissive =
            true;
        mesh(pump, eng::Shape::Box, {0.5f, 0.5f, 0.02f}, colour::kerb, {0, -0.15f, face * 0.305f});
        mesh(pump, eng::Shape::Box, {0.2f, 0.08f, 0.025f}, colour::brand, {0.1f, -0.05f, face * 0.31f});
    }
    mesh(pump, eng::Shape::Bevel, {0.98f, 0.26f, 0.66f}, colour::brand, {0, 1.02f, 0});
    mesh(pump, eng::Shape::Box, {0.7f, 0.12f, 0.68f}, colour::lineWhite, {0, 1.02f, 0}).emissive = true;
    contact_shadow(pump, {1.5f, 1.1f}, 0.35f);
    // The pump's number on a sign above its head, big and lit on both faces:
    // the objective names pumps by it.
    eng::GameObject& sign = node("NumberSign", &pump, {0, 1.47f, 0});
    mesh(sign, eng::Shape::Box, {0.62f, 0.62f, 0.1f}, colour::brand);
    for (float face : {-1.f, 1.f}) { // the digits face out, readable from either side
        eng::GameObject& digits = node("Number" + std::to_string(place.number), &sign, {0, 0, face * 0.06f},
                                       {0, face < 0 ? 0.f : 180.f, 0});
        block_letters(digits, std::to_string(place.number), 0.09f, colour::lineWhite, true);
    }

    // The nozzle in its holder on the pump's lane side.
    const glm::vec3 slot_pos{px + 0.25f, top + 1.05f, pz - 0.42f};
    eng::GameObject& holder = node("Nozzle", &lane, slot_pos);
    // Aimed at, never bumped into: the player stands at the cabinet's face.
    holder.layer = layers::AimOnly;
    // The bracket, the nozzle's grip and its spout: the dot on them focuses the nozzle,
    // the dot on a car's fuel cap beside them does not.
    holder.add_component<eng::BoxCollider>(glm::vec3{0.26f, 0.42f, 0.22f}, glm::vec3{0.f, -0.03f, 0.f});
    auto& spout_area = holder.add_component<eng::BoxCollider>(glm::vec3{0.1f, 0.14f, 0.26f},
                                                              glm::vec3{0.f, 0.095f, -0.245f}); // the spout
    auto& outline = holder.add_component<eng::Outline>(eng::kFocusOutline, eng::kFocusOutlineWidth);
    outline.set_enabled(false);
    mesh(holder, eng::Shape::Box, {0.22f, 0.34f, 0.1f}, colour::steel, {0, -0.05f, 0.06f}); // the bracket
    eng::GameObject& slot = node("Slot", &holder, {0, 0, 0}, {0, 180, 0});
    eng::GameObject& model = node("NozzleModel", &slot, {0, 0, 0});
    mesh(model, eng::Shape::Bevel, {0.1f, 0.3f, 0.13f}, colour::nozzle);                  // grip
    mesh(model, eng::Shape::Box, {0.11f, 0.08f, 0.2f}, colour::brand, {0, 0.13f, 0.05f}); // head
    rod("Spout", model, {0, 0.14f, 0.13f}, {0, 0.05f, 0.36f}, 0.045f, colour::steel);
    mesh(model, eng::Shape::Box, {0.03f, 0.12f, 0.1f}, colour::nozzle, {0, -0.06f, 0.08f}); // trigger guard
    // The hose: out of the cabinet's lane side, down in a loop and up to the holder.
    const glm::vec3 out{px - 0.2f, top + 1.45f, pz - 0.32f};
    const glm::vec3 low{px - 0.05f, top + 0.35f, pz - 0.5f};
    const glm::vec3 up{slot_pos.x - 0.06f, slot_pos.y - 0.2f, slot_pos.z + 0.02f};
    rod("Hose", lane, out, low, 0.05f, colour::hose);
    rod("Hose", lane, low, up, 0.05f, colour::hose);
    auto& nozzle = holder.add_component<game::FuelNozzle>();
    nozzle.displayName = "Nozzle";
    nozzle.slot = &slot;
    nozzle.nozzle = &model;
    nozzle.hand = rig.hand;
    nozzle.nozzleInHand = rig.nozzleInHand;
    nozzle.outline = &outline;
    nozzle.gasStation = &gas;
    nozzle.hungNozzleArea = &spout_area;
    nozzle.cabinet = &pump;

    // The barrier across the lane, ahead of the pump.
    cylinder("BarrierPost", &lane, {layout::kBarrierX, 0.6f, island_z - 0.3f}, {0.25f, 1.2f, 0.25f},
             colour::steel)
        .get_component<eng::BoxCollider>()
        ->carve = true;
    const float bar_y = 0.9f;
    eng::GameObject& bar = box("Barrier", &lane, {layout::kBarrierX, bar_y, lane_z}, {0.16f, 0.16f, 2.8f},
                               colour::barrierRed, Solid::Block, layers::Barrier);
    // Walked round while it is down (the box reaches the ground); lifted, it is far above.
    bar.add_component<eng::NavObstacle>(glm::vec3{0.16f, bar_y + 0.1f, 2.8f}, glm::vec3{0, -bar_y / 2.f, 0});
    for (int s = -1; s <= 1; ++s)
        mesh(bar, eng::Shape::Box, {0.17f, 0.17f, 0.3f}, colour::lineWhite,
             {0, 0, 0.8f * static_cast<float>(s)});
    auto& barrier = bar.add_component<game::Barrier>();
    barrier.duration = 0.7f;

    // Views of the lane for the supply and delivery steps.
    const glm::vec3 pump_pos{layout::kPumpX, 1.2f, pz};
    gas.supplyCamera = &lane_camera("SupplyCamera", lane, {-10, 5, lane_z - 8}, pump_pos);
    gas.Last_Supply_Camera = &lane_camera("Last_Supply_Camera", lane, {8, 4, lane_z - 6}, pump_pos);

    gas.nozzle = &nozzle;
    gas.barrier = &barrier;
    gas.refueling = rig.refueling;
    return gas;
}

game::CarSpawner& build_lane_traffic(eng::GameObject& station, int number, const LaneTraffic& traffic) {
    const std::string n = std::to_string(number);
    auto& path = waypoint_path("CarPath" + n, &station, traffic.path);

    eng::GameObject& spawner_obj = node("CarSpawner" + n, &station, {0, 0, 0});
    auto& spawner = spawner_obj.add_component<game::CarSpawner>();
    spawner.carTemplates = car_templates();
    spawner.pathManager = &path;
    spawner.maxSpawns = static_cast<int>(traffic.spawnPoints.size());
    spawner.mode = traffic.mode;
    int s = 0;
    for (const glm::vec3& p : traffic.spawnPoints) // facing east, along the road
        spawner.spawnPoints.emplace_back(
            &node("SpawnPoint" + std::to_string(s++), &spawner_obj, p, {0, 90, 0}));
    return spawner;
}

void remove_at_exit(game::CarDestroyer& exit, game::CarSpawner& spawner) {
    eng::Ref<game::CarSpawner> ref = &spawner;
    exit.onTriggered.add_authored([ref](eng::GameObject* car) {
        if (ref) ref->RemoveSpawn(car);
    });
}

} // namespace content
