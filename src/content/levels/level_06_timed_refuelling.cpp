// Level 6 (MultipleFuel): timed refuelling on three lanes. A pan over the
// lanes runs behind the objective; OK starts the level clock and sends one
// car down each lane, each asking for 15 to 22 litres; the third refuelling
// completes the level, and the clock running out fails it.
#include "game/levels/level_06_timed_refuelling.h"

#include "content/levels/level_builders.h"
#include "content/levels/level_kit.h"
#include "content/station/layout.h"
#include "content/station/shapes.h"
#include "content/station/station.h"
#include "content/tanker/delivery_layout.h"
#include "content/tanker/delivery_scenes.h"
#include "content/tanker/tanker_content.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/markers.h"
#include "engine/log.h"
#include "engine/path/waypoint_path.h"
#include "game/actors/car.h"
#include "game/actors/car_spawner.h"
#include "game/equipment/car_tank.h"
#include "game/equipment/filler.h"
#include "game/equipment/fuel_nozzle.h"
#include "game/equipment/gas_station.h"
#include "game/equipment/tanker.h"
#include "game/gameplay/time_script.h"
#include "game/hud/fuel_store.h"
#include "game/levels/cut_scene.h"
#include "game/levels/waiting_lane_markers.h"
#include <algorithm>
#include <cmath>

namespace content {
namespace {

using namespace shapes;
namespace dl = delivery_layout;

// West of the islands, between lanes 3 and 1, far enough back that all three
// pumps are in view when facing them.
constexpr glm::vec3 kStart{-8.f, 0.f, -6.3f};
constexpr int kLanes = 3;
constexpr float kTimeLimit = 300.f; // five minutes

// Where the footprints are, from the pump: west of it along the lane side
// and out from the island's middle, so the nozzle is in sight past the
// pump's corner and the waiting car's side and cap are seen at a slant from
// most of a metre away, not as a wall of paint.
constexpr float kSpotWest = 1.5f;
constexpr float kSpotOut = 0.42f; // the prints just inside the island's edge

// The heading from the start that has the pumps of lanes 2 and 3 (the two
// ends of the row seen from there) either side of the view's middle.
float start_heading(const float (&islands)[kLanes]) {
    auto dir = [](float island_z) {
        return glm::normalize(glm::vec2(layout::kPumpX - kStart.x, island_z - kStart.z));
    };
    const glm::vec2 mid = dir(islands[1]) + dir(islands[2]);
    return glm::degrees(std::atan2(mid.x, mid.y));
}

// The painted spot on an island's lane side, west of its pump: where the
// player stands to take the nozzle (in
// sight along the pump's lane side) and reach the car's fuel cap below, which
// the holster does not hide from here. From the island's far side neither is
// in reach.
eng::GameObject& stand_spot(eng::GameObject& level, int lane, float island_z) {
    const float top = layout::kIslandHeight;
    eng::GameObject& spot = node("StandSpot" + std::to_string(lane), &level,
                                 {layout::kPumpX - kSpotWest, top + 0.015f, island_z - kSpotOut});
    for (float z : {-0.1f, 0.1f}) // two footprints side by side, facing the pump
        mesh(spot, eng::Shape::Plane, {0.38f, 1.f, 0.16f}, colour::footprint, {0.f, 0.f, z}).emissive = true;
    return spot;
}

} // namespace

void build_level_6(eng::GameObject& level, GameplaySceneRefs& refs) {
    const DeliveryParts& parts = refs.delivery;
    auto& scenario = level.add_component<game::MultipleFuel>();
    eng::Ref<game::MultipleFuel> self = &scenario;
    scenario.objective =
        "Rush hour! Cars drive in behind you and stop at pumps 1, 2 and 3 ahead. Refuel 3 cars "
        "before the clock runs out (5 minutes). Filling: hold FAST (Shift) with FILL, 3x faster.";
    scenario.ok = refs.objective_ok;
    scenario.timedFuel = true;
    scenario.totalFuellers = 2; // the third refuelling completes
    scenario.spawnings = std::vector<int>(kLanes, 1);
    const float islands[kLanes] = {layout::kIslandZ[0], layout::kIslandZ[1], dl::kLane3IslandZ};
    scenario.playerPosition = &node("PlayerPosition", &level, kStart, {0, start_heading(islands), 0});

    auto& timer = level.add_component<game::TimeScript>();
    timer.timeRemaining = kTimeLimit;
    timer.timeText = parts.timerText;
    timer.TimeUi = parts.timerUi;
    timer.set_enabled(false); // OK starts the clock
    // The clock stays in view while a refuelling hides the gameplay layer:
    // it sits just above that layer instead of inside it.
    if (eng::GameObject* clock = parts.timerUi; clock && clock->parent() && clock->parent()->parent()) {
        eng::GameObject& layer = *clock->parent();
        clock->set_parent(layer.parent(), false);
        clock->set_sibling_index(layer.sibling_index() + 1);
    }

    auto& filler = level.add_component<game::Filler>();
    filler.waitTime = 0.05f;
    filler.fillerText = parts.fillerText;
    filler.fuelStore = parts.store;
    scenario.filler = &filler;

    eng::GameObject& refuel_cam = node("RefuelingCamera", &level, {-14.f, 7.f, -16.f});
    refuel_cam.transform.look_at({0, 1, -3.5f});
    refuel_cam.add_component<eng::Camera>().depth = 15.f;
    refuel_cam.set_active(false);
    scenario.refuellingCamera = &refuel_cam;

    // One marker per lane, on the spot to stand on, then its nozzle, then
    // the waiting car's fuel cap (its badge set by the step), and the spot.
    auto& waiting = level.add_component<game::WaitingLaneMarkers>();
    for (int i = 0; i < kLanes; ++i) {
        eng::GameObject& m = node("PumpMarker" + std::to_string(i + 1), &level, {0, 0, 0});
        auto& marker = m.add_component<eng::ScreenMarker>();
        marker.icon = "Pump " + std::to_string(i + 1); // until the first step names it
        m.set_active(false);
        waiting.markers.emplace_back(&m);
        eng::GameObject& spot = stand_spot(level, i + 1, islands[i]);
        spot.set_active(false);
        waiting.standSpots.emplace_back(&spot);
    }
    for (game::GasStation* lane : refs.station.lanes)
        waiting.lanes.emplace_back(lane);
    // The delivery's lane may already be among the station's.
    if (parts.station && std::none_of(waiting.lanes.begin(), waiting.lanes.end(),
                                      [&](const auto& l) { return l.get() == parts.station; }))
        waiting.lanes.emplace_back(parts.station);
    if (refs.station_root) waiting.standsInFor = refs.station_root->find("RefuelGuidance");

    // A pan over the three lanes behind the objective.
    const glm::vec3 lanes_centre{0, 0, -3.5f};
    Flight pan;
    pan.on_start = [self] {
        if (self) self->Controls(false);
    };
    pan.moves = {{0.f, {-20.f, 9.f, -26.f}, lanes_centre, 0.f},
                 {0.2f, {14.f, 8.f, -24.f}, lanes_centre, 2.6f}};
    pan.length = 3.f;
    game::CutScene& opening = opening_flight(level, std::move(pan));
    opening.game_object().set_active(true); // plays as soon as the level is switched on

    // The lanes: the station's two and the delivery's third.
    const StationParts& station = refs.station;
    for (size_t i = 0; i < station.spawners.size() && i < static_cast<size_t>(kLanes); ++i) {
        scenario.carSpawner.emplace_back(station.spawners[i]);
        eng::GameObject* path =
            refs.station_root ? refs.station_root->find("CarPath" + std::to_string(i + 1)) : nullptr;
        scenario.pathManager.emplace_back(path ? path->get_component<eng::path::WaypointPath>() : nullptr);
    }
    if (scenario.carSpawner.size() < static_cast<size_t>(kLanes))
        eng::log::error("Level 6: the station has only " + std::to_string(scenario.carSpawner.size()) +
                        " lanes");
    filler.gasStation = parts.station;
}

} // namespace content
