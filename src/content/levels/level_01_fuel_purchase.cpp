// Level 1 (Level_12): the station has run low. An opening flight ends on the
// office; the computer's market sells a deal without taking cash; the trail
// leads to the road, where walking in pays and sends the tanker; the tanker
// parks at the storage and connects its hose; a short view of the fill button
// opens the third stage, and pressing the button opens the storage panel,
// whose count (the gauge following it) pours the fuel in and completes the level.
#include "game/levels/level_01_fuel_purchase.h"
#include "content/levels/level_builders.h"
#include "content/levels/level_kit.h"
#include "content/levels/market_level.h"
#include "content/office/office.h"
#include "content/station/shapes.h"
#include "content/tanker/delivery_layout.h"
#include "content/tanker/delivery_scenes.h"
#include "content/tanker/tanker_content.h"
#include "content/tanker/trails.h"
#include "engine/graphics/camera.h"
#include "game/equipment/filler.h"
#include "game/equipment/gas_station.h"
#include "game/equipment/tanker.h"
#include "game/hud/fuel_store.h"
#include "game/levels/cut_scene.h"

namespace content {
namespace {

using namespace shapes;
namespace dl = delivery_layout;

constexpr glm::vec3 kStart{18.f, 0.f, 0.f};
constexpr glm::vec3 kAtComputer{30.f, 0.f, 12.1f};
// Seconds of the station's supply view once the tanker has parked (its
// CRFillFuel: 0.5 + 2 + 2.5).
constexpr float kSupplyView = 5.f;

} // namespace

void build_level_1(eng::GameObject& level, GameplaySceneRefs& refs) {
    const DeliveryParts& parts = refs.delivery;
    auto& scenario = level.add_component<game::Level_12>();
    eng::Ref<game::Level_12> self = &scenario;
    scenario.Primary_objective_Level =
        "buy fuel (the gauge, top left, shows it). Follow the footprints to the "
        "office computer and buy a fuel deal in the market.";
    scenario.Secondary_objective_Level =
        "Follow the footprints to the road, where the tanker waits: it then drives to the storage and "
        "connects its hose.";
    scenario.Third_objective_Level =
        "The tanker's hose is connected. Follow the footprints to the fill button by the storage "
        "and press Use (E) on it to fill the storage.";
    // Said as the delivery is stored, just before the level ends, with the
    // storage's figure after it.
    scenario.Fourth_objective_Level = "The delivery is in the storage";
    scenario.DeliveryBoy_IsOnLeave = true;
    scenario.Push_Button = parts.pushButton;
    auto& filler = wire_market_level(scenario, level, parts, refs, kStart, kAtComputer, 0.06f);

    // Trails: to the computer, to the road (ending in the walk-in trigger),
    // and to the fill button.
    const glm::vec3 doorway = dl::kOffice - glm::vec3(0, 0, dl::kOfficeSize.y / 2.f);
    eng::GameObject& to_pc = footprint_trail("Primary_footPrinters", level,
                                             {kStart, doorway - glm::vec3(0, 0, 1.f), doorway, kAtComputer});
    to_pc.set_active(false);
    scenario.Primary_footPrinters = &to_pc;
    eng::GameObject& to_road = footprint_trail("Secondary_footPrinters", level,
                                               {doorway + glm::vec3(0, 0, 0.6f),
                                                doorway - glm::vec3(0, 0, 1.5f),
                                                {34.8f, 0, -5.f},
                                                {34.8f, 0, -14.5f},
                                                dl::kWalkIn});
    walk_in_trigger(to_road, dl::kWalkIn);
    to_road.set_active(false);
    scenario.Secondary_footPrinters = &to_road;
    eng::GameObject& to_button =
        footprint_trail("ThirdFootprints", level,
                        {dl::kWalkIn, {34.9f, 0, -9.f}, dl::kFillButton + glm::vec3(-0.8f, 0, -0.4f)});
    to_button.set_active(false);
    scenario.ThirdFootprints = &to_button;

    // The opening: over the road to the office; then the first objective.
    Flight opening;
    opening.on_start = [self] {
        if (self) self->DeactiveControl(false);
    };
    opening.moves = {{0.f, {0.f, 16.f, -40.f}, {10, 0, 0}, 0.f},
                     {0.2f, {22.f, 6.f, -6.f}, dl::kOffice, 2.4f},
                     {2.8f, {kStart.x, 1.7f, kStart.z}, kAtComputer + glm::vec3(0, 1, 0), 1.2f}};
    opening.on_end = [self] {
        if (self) self->enablePrimary_Objective();
    };
    opening.end_at = 4.f;
    opening.length = 4.2f;
    // Plays as soon as the level object is switched on.
    opening_flight(level, std::move(opening)).game_object().set_active(true);

    // The third stage opens once the tanker has parked and its hose is on: a
    // look at the fill button, the objective, and the trail to it.
    const glm::vec3 button = dl::kFillButton + glm::vec3(0, 1.1f, 0);
    Flight look_at_button;
    look_at_button.name = "ThirdCutscene";
    look_at_button.on_start = [self] {
        if (self) self->TimeControOff(false); // the objective's OK brings them back
    };
    look_at_button.moves = {{0.f, {33.5f, 3.5f, -10.5f}, button, 0.f},
                            {0.2f, {34.f, 2.2f, -8.5f}, button, 1.8f}};
    look_at_button.on_end = [self] {
        if (self) self->enableThird_Objective();
    };
    look_at_button.end_at = 2.2f;
    look_at_button.length = 2.4f;
    game::CutScene& third = opening_flight(level, std::move(look_at_button));
    third.switch_object(2.2f, &to_button, true);
    eng::GameObject& third_obj = third.game_object();

    // The delivery camera follows the tanker in; the supply view shows the
    // hose going on (the station's own view, kSupplyView long), then the
    // delivery waits at the storage for the fill button.
    eng::Ref<eng::GameObject> third_ref = &third_obj;
    eng::Ref<game::FuelTruck> truck_ref = parts.truck;
    eng::Ref<game::GasStation> station_ref = parts.station;
    scenario.mainCameraRefueling =
        &tanker_camera(level, parts.truck, [self, truck_ref, station_ref, third_ref] {
            if (!self) return;
            self->start_routine(when_parked(
                truck_ref,
                [station_ref, third_ref] {
                    if (station_ref) station_ref->Filled();
                    if (third_ref) third_ref->set_active(true);
                },
                kSupplyView));
        });

    scenario.gas = parts.station;
    filler.gasStation = parts.station;
}

} // namespace content
