// Level 3 (Refuel_Level): restocking. The stock is lowered; an opening flight
// ends on the office and gives the objective; the trail leads to the
// computer, whose market sends the tanker for the bought deal; the delivery
// camera follows it in, and once it has parked the counted refill runs (no
// filling panel in this level) and its report completes the level.
#include <vector>

#include "content/levels/level_builders.h"
#include "content/levels/level_kit.h"
#include "content/levels/market_level.h"
#include "content/station/shapes.h"
#include "content/tanker/delivery_layout.h"
#include "content/tanker/delivery_scenes.h"
#include "content/tanker/tanker_content.h"
#include "content/tanker/trails.h"
#include "engine/graphics/camera.h"
#include "game/equipment/filler.h"
#include "game/equipment/gas_station.h"
#include "game/equipment/tanker.h"
#include "game/gameplay/mission_define.h"
#include "game/hud/fuel_store.h"
#include "game/levels/cut_scene.h"
#include "game/levels/level_03_restocking.h"

namespace content {
namespace {

using namespace shapes;
namespace dl = delivery_layout;

constexpr int kLevel = 3;
constexpr glm::vec3 kStart{16.f, 0.f, -1.f};
constexpr glm::vec3 kAtComputer{30.f, 0.f, 12.1f};

} // namespace

void build_level_3(eng::GameObject& level, GameplaySceneRefs& refs) {
    const DeliveryParts& parts = refs.delivery;
    auto& scenario = level.add_component<game::Refuel_Level>();
    eng::Ref<game::Refuel_Level> self = &scenario;
    scenario.objective_Level = "buy fuel (the gauge, top left, shows it). Follow the footprints "
                               "to the office computer and buy a fuel deal: the tanker will refill it.";
    scenario.refille = true;
    // The counted refill reports to this level: its mission list marks the
    // entry read at level number 3.
    auto& filler = wire_market_level(scenario, level, parts, refs, kStart, kAtComputer, 0.05f);
    auto& mission = level.add_component<game::mission_Define>();
    mission.missionchecker = std::vector<bool>(13, false);
    mission.missionchecker[kLevel] = true;
    mission.mission_Definer = &mission;

    const glm::vec3 doorway = dl::kOffice - glm::vec3(0, 0, dl::kOfficeSize.y / 2.f);
    eng::GameObject& trail =
        footprint_trail("FootPrints", level, {kStart, doorway - glm::vec3(0, 0, 1.f), doorway, kAtComputer});
    trail.set_active(false);
    scenario.footPrinters = &trail;

    // The opening flight, switched on by the level on its first frame.
    Flight flight;
    flight.on_start = [self] {
        if (self) self->DeactiveControl(false);
    };
    flight.moves = {{0.f, {-20.f, 14.f, -36.f}, {0, 0, 0}, 0.f},
                    {0.2f, {20.f, 6.f, -8.f}, dl::kStoragePad, 2.2f},
                    {2.6f, {kStart.x, 1.7f, kStart.z}, kAtComputer + glm::vec3(0, 1, 0), 1.2f}};
    flight.on_end = [self] {
        if (self) self->enableObjective();
    };
    flight.end_at = 3.9f;
    flight.length = 4.f;
    scenario.mainCutscene = &opening_flight(level, std::move(flight)).game_object();

    // The delivery camera; once the tanker has parked, the refill is counted.
    scenario.mainCameraRefueling =
        &tanker_camera(level, parts.truck, [self, truck = eng::Ref<game::FuelTruck>(parts.truck)] {
            if (self)
                self->start_routine(when_parked(truck, [self] {
                    if (self) self->StartFilling();
                }));
        });

    scenario.gas = parts.station;
    filler.gasStation = parts.station;
}

} // namespace content
