// Level 3 (Refuel_Level): restocking. The stock is lowered; an opening flight
// ends on the office and gives the objective; the trail leads to the
// computer, whose market sends the tanker for the bought deal; the delivery
// camera follows it in, and once it has parked the counted refill runs (no
// filling panel in this level) and its report completes the level.
#include <vector>

#include "content/levels/level_builders.h"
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
#include "game/levels/refuel_level.h"

namespace content {
namespace {

using namespace shapes;
namespace dl = delivery_layout;

constexpr int kLevel = 3;
constexpr glm::vec3 kStart{16.f, 0.f, -1.f};
constexpr glm::vec3 kAtComputer{30.f, 0.f, 12.1f};

} // namespace

void build_level_3(eng::GameObject& level, GameplaySceneRefs& refs) {
    DeliveryParts parts = delivery_parts(refs);
    auto& scenario = level.add_component<game::Refuel_Level>();
    eng::Ref<game::Refuel_Level> self = &scenario;
    scenario.objective_Level = "The storage is low again. Walk to the office computer and buy a fuel deal: "
                               "the tanker will refill the "
                               "storage.";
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
    eng::GameObject& cut = node("StartCutscene", &level, {0, 0, 0});
    eng::GameObject& cam = node("Camera", &cut, {0, 0, 0});
    cam.add_component<eng::Camera>().depth = 20.f;
    auto& opening = cut.add_component<game::CutScene>();
    opening.camera = &cam;
    const glm::vec3 a{-20.f, 14.f, -36.f}, b{20.f, 6.f, -8.f}, c{kStart.x, 1.7f, kStart.z};
    opening.call(0.f, [self] {
        if (self) self->DeactiveControl(false);
    });
    opening.move_camera(0.f, a, look_euler(a, {0, 0, 0}), 0.f);
    opening.move_camera(0.2f, b, look_euler(b, dl::kStoragePad), 2.2f);
    opening.move_camera(2.6f, c, look_euler(c, kAtComputer + glm::vec3(0, 1, 0)), 1.2f);
    opening.call(3.9f, [self] {
        if (self) self->enableObjective();
    });
    opening.length = 4.f;
    cut.set_active(false);
    scenario.mainCutscene = &cut;

    // The delivery camera; once the tanker has parked, the refill is counted.
    scenario.mainCameraRefueling =
        &tanker_camera(level, parts.truck, [self, truck = eng::Ref<game::FuelTruck>(parts.truck)] {
            if (self)
                self->start_routine(when_parked(truck, [self] {
                    if (self) self->StartFilling();
                }));
        });

    eng::Ref<game::Filler> filler_ref = &filler;
    refs.after_levels.push_back([self, filler_ref](GameplaySceneRefs&) {
        game::GasStation* gas = delivery_station();
        if (self) self->gas = gas;
        if (filler_ref) filler_ref->gasStation = gas;
    });
}

} // namespace content
