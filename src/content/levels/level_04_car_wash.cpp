// Level 4: the car wash (CarWash). An opening flight over the wash bay at the
// west end of the forecourt ends with the first objective: pick up the spray bottle from
// the table by the bay. Then: hold SPRAY (1.2 s until the jet runs) and sweep
// it over the dirty car's dirt spots until the car is 100 % clean (all 34 of
// its spots); a short look at the clean car; then refuel a car that comes to
// pump 1 for 36 litres. That refuelling completes the level.
#include <string>

#include "content/levels/level_builders.h"
#include "content/levels/level_kit.h"
#include "content/sidejobs/hints.h"
#include "content/sidejobs/sidejob_kit.h"
#include "content/sidejobs/wash_bay.h"
#include "content/station/layers.h"
#include "content/station/layout.h"
#include "content/station/shapes.h"
#include "content/tanker/trails.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/highlight.h"
#include "engine/graphics/markers.h"
#include "engine/physics/collider.h"
#include "game/actors/car_spawner.h"
#include "game/equipment/dirty_car.h"
#include "game/equipment/fps_washer.h"
#include "game/equipment/fuel_nozzle.h"
#include "game/equipment/gas_station.h"
#include "game/equipment/paint_botel.h"
#include "game/levels/cut_scene.h"
#include "game/levels/level_04_car_wash.h"

namespace content {
namespace {

using namespace shapes;

eng::GameObject& bottle_on_table(eng::GameObject& level, glm::vec3 table_at) {
    obstacle("WashTable", &level, table_at + glm::vec3(0.f, 0.45f, 0.f), {1.f, 0.9f, 0.6f},
             {0.5f, 0.35f, 0.2f, 1.f});
    eng::GameObject& b = node("SprayBottle", &level, table_at + glm::vec3(0.f, 1.02f, 0.f));
    b.layer = layers::Interactable;
    mesh(b, eng::Shape::Cylinder, {0.1f, 0.22f, 0.1f}, {0.15f, 0.55f, 0.95f, 1.f}, {0.f, 0.11f, 0.f});
    mesh(b, eng::Shape::Box, {0.05f, 0.06f, 0.1f}, {0.9f, 0.9f, 0.9f, 1.f}, {0.f, 0.25f, 0.03f});
    // A little larger than the bottle, so the dot on it finds it, not the table beside it.
    b.add_component<eng::BoxCollider>(glm::vec3{0.24f, 0.34f, 0.24f}, glm::vec3{0.f, 0.14f, 0.f});
    auto& outline = b.add_component<eng::Outline>();
    outline.set_enabled(false);
    auto& bottle = b.add_component<game::paintBotel>();
    bottle.displayName = "Spray bottle";
    bottle.outline = &outline;
    eng::GameObject& nav = node("BottleMarker", &b, {0.f, 0.f, 0.f});
    nav.add_component<eng::ScreenMarker>().icon = "bottle";
    bottle.hudnav = &nav;
    b.set_active(false);
    return b;
}

} // namespace

void build_level_4(eng::GameObject& level, GameplaySceneRefs& refs) {
    SideJobKit* kit = sidejob_kit(refs);
    const StationParts& station = refs.station;
    auto& scenario = level.add_component<game::CarWash>();
    scenario.ok = refs.objective_ok;
    scenario.washTime = true;
    scenario.totalMissions = 3;
    scenario.objectives = {
        "A customer left a very dirty car in the wash bay. Pick up the spray bottle from the table by the "
        "bay.",
        "Hold SPRAY (X): after a moment the jet starts. Sweep it over the brown dirt until the car is 100 % "
        "clean. "
        "Walk round the car to reach both sides.",
        "Spotless! Now a car is coming to pump 1 for 36 litres: pick up the nozzle, use it on the fuel cap "
        "and "
        "hold FILL (Space).",
    };
    if (!station.spawners.empty()) scenario.carSpawner = station.spawners[0];

    const glm::vec3 start{-20.f, 0.f, 6.f};
    scenario.playerPosition = &player_start(level, start, kWashBayAt);

    WashBay bay = build_wash_bay(level, kWashBayAt);
    scenario.CarWashed = bay.car;
    const glm::vec3 table = kWashBayAt + glm::vec3(4.6f, 0.f, 2.f);
    eng::GameObject& bottle = bottle_on_table(level, table);
    // The spots still to wash, marked from half way.
    auto& dirt_left = level.add_component<DirtLeftMarkers>();
    dirt_left.car = bay.car;
    if (kit) dirt_left.washer = kit->washer;
    for (int i = 0; i < 3; ++i) {
        eng::GameObject& m = node("DirtLeftMarker" + std::to_string(i + 1), &level, {});
        auto& marker = m.add_component<eng::ScreenMarker>();
        marker.icon = "dirt";
        marker.colour = {0.95f, 0.6f, 0.2f, 1.f};
        marker.show_distance = false;
        // Crowded round its neighbours, above or beside its patch, never
        // under it, where it reads as marking the car below.
        marker.prefer_beside = true;
        m.set_active(false);
        dirt_left.markers.emplace_back(&m);
    }
    // The car, marked once the bottle is in the hand (see DirtLeftMarkers).
    eng::GameObject& car_marker = node("WashCarMarker", &level, {});
    auto& car_mark = car_marker.add_component<eng::ScreenMarker>();
    car_mark.target = bay.car->find("Body"); // its collider: the middle of the body
    car_mark.icon = "car";
    car_marker.set_active(false);
    dirt_left.carMarker = &car_marker;
    scenario.paint = &bottle;
    if (kit) scenario.carWashButton = kit->sprayGroup;

    // Using the car before it can be washed says why nothing happens.
    // The car's own outline, no wider: a box standing out past the body would
    // catch the player walking round the car.
    eng::GameObject& hint_box = node("WashHint", bay.car, {0.f, 1.2f, 0.f});
    hint_box.layer = layers::Interactable;
    hint_box.add_component<eng::BoxCollider>(glm::vec3{4.2f, 1.7f, 1.8f});
    eng::Ref<game::CarWash> self = &scenario;
    eng::Ref<game::FPSWasher> washer = kit ? kit->washer : nullptr;
    auto& car_hint = bay.car->add_component<HintSpot>();
    car_hint.displayName = "Car";
    car_hint.message = [self, washer]() -> std::string {
        if (!self || (washer && washer->active)) return "";
        if (self->footCount <= 1) return "Pick up the spray bottle first: it's on the table by the wash bay.";
        return "Hold SPRAY (X) and sweep the water over the brown dirt.";
    };

    // SPRAY before the bottle is in the hand says where it is.
    auto& spray_hint = level.add_component<ToolKeyHint>();
    spray_hint.key = "X";
    spray_hint.message = [self, washer]() -> std::string {
        if (!self || (washer && washer->enabled()) || self->footCount > 1) return "";
        return "Pick up the spray bottle first: it's on the table by the wash bay.";
    };

    // The pump stage: the pointer to pump 1's nozzle.
    eng::GameObject& pump = node("GasStation", &level, {});
    auto& pump_marker = node("NozzleMarker", &pump, {}).add_component<eng::ScreenMarker>();
    pump_marker.icon = "nozzle";
    if (!station.lanes.empty() && station.lanes[0]->nozzle) {
        pump_marker.target = &station.lanes[0]->nozzle->game_object();
        eng::Ref<game::FuelNozzle> nozzle_ref = station.lanes[0]->nozzle.get();
        eng::Ref<eng::GameObject> marker_ref = &pump_marker.game_object();
        on_level_start(level, [nozzle_ref, marker_ref] {
            if (nozzle_ref) nozzle_ref->hudNavigationElement = marker_ref;
        });
    }
    pump.set_active(false);
    scenario.garStation = &pump;

    eng::GameObject& refuel_cam = node("RefuelingCamera", &level, {-12.f, 6.f, -12.f});
    refuel_cam.transform.look_at({0, 1, 0});
    refuel_cam.add_component<eng::Camera>().depth = 15.f;
    refuel_cam.set_active(false);
    scenario.refuellingCamera = &refuel_cam;

    // Trails: to the bottle, to the car, to pump 1.
    const glm::vec3 car_side = kWashBayAt + glm::vec3(0.f, 0.f, -2.2f);
    scenario.footPrints = {
        &footprint_trail("FootPrints0", level, {start + glm::vec3(1.f, 0, 0), table + glm::vec3(0, 0, -1.f)}),
        &footprint_trail("FootPrints1", level, {table + glm::vec3(0, 0, -1.f), car_side}),
        &footprint_trail(
            "FootPrints2", level,
            {car_side, {-14.f, 0.f, 1.f}, {layout::kPumpX - 1.f, 0.f, layout::kIslandZ[0] + 1.2f}}),
    };
    for (auto& t : scenario.footPrints)
        t->set_active(false);

    // Cut-scene 0: over the bay; its end makes the first report (the first objective).
    Flight flight;
    flight.name = "WashOpening";
    eng::Ref<eng::GameObject> car = bay.car;
    flight.on_start = [self, car] {
        if (self) self->Controls(false);
        if (car) car->set_active(true);
    };
    flight.moves = {{0.f, kWashBayAt + glm::vec3(20.f, 9.f, -16.f), kWashBayAt, 0.f},
                    {0.3f, kWashBayAt + glm::vec3(8.f, 4.f, -6.f), kWashBayAt + glm::vec3(0, 1, 0), 3.f},
                    {3.6f, {start.x, 1.7f, start.z}, kWashBayAt + glm::vec3(0, 1, 0), 1.2f}};
    flight.on_end = [self] {
        if (self) self->UpdateData();
    };
    flight.end_at = 5.f;
    flight.length = 5.f;
    game::CutScene& opening = opening_flight(level, std::move(flight));

    // Cut-scene 1, when the car is clean: a look at it, then the next objective.
    eng::GameObject& shine = node("CleanCar", &level, {});
    eng::GameObject& cam = node("Camera", &shine, {});
    cam.add_component<eng::Camera>().depth = 20.f;
    auto& shine_cs = shine.add_component<game::CutScene>();
    shine_cs.camera = &cam;
    const glm::vec3 view{kWashBayAt.x + 6.f, 2.5f, kWashBayAt.z - 4.f};
    shine_cs.move_camera(0.f, view, look_euler(view, kWashBayAt + glm::vec3(0, 1, 0)), 0.f);
    shine_cs.move_camera(0.2f, view + glm::vec3(1.5f, 0.5f, -1.f),
                         look_euler(view, kWashBayAt + glm::vec3(0, 1, 0)), 2.f);
    shine_cs.call(2.4f, [self] {
        if (self) self->UpdateData();
    });
    shine_cs.length = 2.5f;
    shine.set_active(false);
    scenario.totalCutscenes = {&opening.game_object(), &shine};

    level.add_component<FacePlayerOnStart>().toward = kWashBayAt;
}

} // namespace content
