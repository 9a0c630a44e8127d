// Level 2: the first refuelling level (Level_1) at pump 1. An opening flight
// over the station, then the objective; OK sends the first car, the two
// walk-in triggers on the way to the pump send two more (or, for a player
// who came another way, each refuelling sends the next); three counted
// refuellings complete the level.
#include <string>

#include "content/levels/level_builders.h"
#include "content/levels/level_kit.h"
#include "content/station/layers.h"
#include "content/station/shapes.h"
#include "content/station/station.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/markers.h"
#include "engine/physics/collider.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/actors/car_spawner.h"
#include "game/equipment/fuel_nozzle.h"
#include "game/equipment/gas_station.h"
#include "game/levels/cut_scene.h"
#include "game/levels/level_02_first_refuelling.h"
#include "game/levels/spaner_trigger.h"

namespace content {
namespace {

using namespace shapes;

eng::GameObject& spawn_trigger(std::string name, eng::GameObject& level, game::Level_1& scenario,
                               glm::vec3 pos, glm::vec3 size) {
    eng::GameObject& t = node(std::move(name), &level, pos);
    t.layer = layers::WalkIn;
    t.add_component<eng::BoxCollider>(size).is_trigger = true;
    t.add_component<game::spanerTrigger>().level_1 = &scenario;
    return t;
}

// Footprints from the start marker to pump 1.
eng::GameObject& footprints(eng::GameObject& level, glm::vec3 from, glm::vec3 to) {
    eng::GameObject& trail = node("FootPrints", &level, {0, 0, 0});
    const int steps = 9;
    const glm::vec3 dir = glm::normalize(to - from);
    const glm::vec3 side = glm::normalize(glm::cross(dir, glm::vec3(0, 1, 0)));
    const float yaw = eng::quat_to_euler(eng::look_rotation(dir)).y;
    for (int i = 0; i < steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps - 1);
        glm::vec3 p = from + (to - from) * t + side * (i % 2 ? 0.15f : -0.15f);
        eng::GameObject& print = node("Print" + std::to_string(i), &trail, {p.x, 0.04f, p.z}, {0, yaw, 0});
        mesh(print, eng::Shape::Plane, {0.22f, 1.f, 0.38f}, colour::footprint).emissive = true;
    }
    return trail;
}

} // namespace

void build_level_2(eng::GameObject& level, GameplaySceneRefs& refs) {
    const StationParts& station = refs.station;
    auto& scenario = level.add_component<game::Level_1>();
    scenario.fuelLiter = {12.7f, 16.f, 18.5f, 21.f, 25.f};
    scenario.fuelUpdate = true;
    scenario.fuelNum = 3;
    scenario.text = "Cars are coming to pump 1. Pick up the nozzle, use it on the car's fuel cap and hold "
                    "FILL (Space) until the "
                    "gauge reaches the demand. Refuel 3 cars.";
    scenario.ok = refs.objective_ok;
    if (!station.spawners.empty()) scenario.carSpawner = station.spawners[0];

    const glm::vec3 start{-9.f, 0.f, 1.2f};
    scenario.playerPosition = &node("PlayerPosition", &level, start);

    // The footprint trail, switched on by the cut-scene.
    eng::GameObject& trail = footprints(level, start + glm::vec3(1.f, 0, -0.2f), {-3.4f, 0, -0.7f});
    trail.set_active(false);
    scenario.footPrinters = &trail;

    // The pointer to the nozzle, shown once the objective is confirmed; picking
    // the nozzle up hides it.
    eng::GameObject& point = node("PointHud", &level, {0, 0, 0});
    auto& marker = point.add_component<eng::ScreenMarker>();
    marker.icon = "nozzle";
    point.set_active(false);
    scenario.pointHud = &point;
    if (!station.lanes.empty() && station.lanes[0]->nozzle) {
        game::FuelNozzle& nozzle = *station.lanes[0]->nozzle;
        marker.target = &nozzle.game_object();
        eng::Ref<game::FuelNozzle> nozzle_ref = &nozzle;
        eng::Ref<eng::GameObject> point_ref = &point;
        on_level_start(level, [nozzle_ref, point_ref] {
            if (nozzle_ref) nozzle_ref->hudNavigationElement = point_ref;
        });
    }

    eng::GameObject& refuel_cam = node("RefuelingCamera", &level, {-12.f, 6.f, -12.f});
    refuel_cam.transform.look_at({0, 1, 0});
    refuel_cam.add_component<eng::Camera>().depth = 15.f;
    refuel_cam.set_active(false);
    scenario.refuelingCamera = &refuel_cam;

    // More cars when the player walks to the pump.
    spawn_trigger("SpawnTrigger1", level, scenario, {-6.f, 1.f, 0.75f}, {1.f, 2.f, 3.3f});
    spawn_trigger("SpawnTrigger2", level, scenario, {-2.6f, 1.f, -1.6f}, {2.f, 2.f, 1.2f});

    // The opening cut-scene: over the road, down to the forecourt, then to
    // the player's eyes.
    const glm::vec3 pump{-1.2f, 1.f, -1.6f};
    eng::Ref<game::Level_1> level_ref = &scenario;
    Flight flight;
    flight.on_start = [level_ref] {
        if (level_ref) level_ref->DeactiveControl(false);
    };
    flight.moves = {{0.f, {-28.f, 14.f, -34.f}, {0, 1, 0}, 0.f},
                    {0.2f, {-14.f, 6.f, -14.f}, pump, 2.6f},
                    {3.2f, {start.x + 0.5f, 1.8f, start.z - 0.5f}, pump, 1.6f}};
    flight.length = 5.f;
    game::CutScene& scene = opening_flight(level, std::move(flight));
    scene.switch_object(2.8f, &trail, true);
    eng::GameObject& cut = scene.game_object();
    scenario.startCutscene = &cut;
}

} // namespace content
