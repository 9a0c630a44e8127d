// Level 6 (MultipleFuel): timed refuelling on three lanes. A pan over the
// lanes runs behind the objective; OK starts the level clock and sends one
// car down each lane, each asking for 15 to 22 litres; the third refuelling
// completes the level, and the clock running out fails it.
#include "game/levels/level_06_timed_refuelling.h"
#include "content/levels/level_builders.h"
#include "content/levels/level_kit.h"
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

namespace content {
namespace {

using namespace shapes;
namespace dl = delivery_layout;

constexpr glm::vec3 kStart{-6.f, 0.f, -6.3f};
constexpr int kLanes = 3;
constexpr float kTimeLimit = 240.f;

// Shows a lane's pump marker only while a car waits there for its fuel and
// the player's hands are free: with the clock running, the markers say
// where to go next. Each marker reads its lane's number.
class WaitingLaneMarkers : public eng::Component {
  public:
    std::vector<eng::Ref<game::GasStation>> lanes;
    std::vector<eng::Ref<eng::GameObject>> markers; // one per lane

    void update() override {
        bool carrying = false;
        for (auto& lane : lanes)
            carrying = carrying || (lane && lane->nozzle && lane->nozzle->used);
        for (size_t i = 0; i < markers.size() && i < lanes.size(); ++i) {
            if (!markers[i]) continue;
            const bool show = !carrying && lanes[i] && waiting(*lanes[i]);
            if (markers[i]->active_self() != show) markers[i]->set_active(show);
        }
    }

  private:
    static bool waiting(const game::GasStation& lane) {
        const game::Car* car = lane.currentCar.get();
        const game::CarTank* cap = car ? car->fuelTank.get() : nullptr;
        return cap && cap->game_object().active_in_hierarchy();
    }
};

} // namespace

void build_level_6(eng::GameObject& level, GameplaySceneRefs& refs) {
    const DeliveryParts& parts = refs.delivery;
    auto& scenario = level.add_component<game::MultipleFuel>();
    eng::Ref<game::MultipleFuel> self = &scenario;
    scenario.objective =
        "Rush hour! Cars are coming to all three pumps. Refuel 3 cars before the clock runs out.";
    scenario.ok = refs.objective_ok;
    scenario.timedFuel = true;
    scenario.totalFuellers = 2; // the third refuelling completes
    scenario.spawnings = std::vector<int>(kLanes, 1);
    scenario.playerPosition = &node("PlayerPosition", &level, kStart, {0, 90, 0});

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

    // Markers at the west end of each pump island: the way round the cars
    // waiting at the pumps.
    // Shown while the lane's car waits (see WaitingLaneMarkers).
    const float islands[kLanes] = {-1.6f, 5.4f, dl::kLane3IslandZ};
    auto& waiting = level.add_component<WaitingLaneMarkers>();
    for (int i = 0; i < kLanes; ++i) {
        eng::GameObject& m = node("PumpMarker" + std::to_string(i + 1), &level, {-4.5f, 0.2f, islands[i]});
        auto& marker = m.add_component<eng::ScreenMarker>();
        marker.icon = std::to_string(i + 1); // the lane's number on the marker
        marker.offset = {0.f, 1.6f, 0.f};
        m.set_active(false);
        waiting.markers.emplace_back(&m);
    }
    for (game::GasStation* lane : refs.station.lanes)
        waiting.lanes.emplace_back(lane);
    if (parts.station) waiting.lanes.emplace_back(parts.station);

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
