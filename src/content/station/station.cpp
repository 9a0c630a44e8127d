#include "content/station/station.h"

#include <cmath>

#include "content/gameplay_scene_refs.h"
#include "content/station/lanes.h"
#include "content/station/layers.h"
#include "content/station/layout.h"
#include "content/station/player_rig.h"
#include "content/station/props.h"
#include "content/station/refueling_panel.h"
#include "content/station/shapes.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"
#include "game/actors/car_destroyer.h"
#include "game/actors/car_spawner.h"
#include "game/equipment/gas_station.h"
#include "game/equipment/refueling.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/fuel_store.h"
#include "game/hud/refuel_guidance.h"
#include "game/hud/ui_binding.h"
#include "game/levels/waiting_lane_markers.h"
#include "game/player/fps_interactor.h"
#include "game/player/player.h"
#include "game/player/player_input.h"

namespace content {
namespace {

using namespace shapes;

// Where the player stands until a level places it.
constexpr glm::vec3 kPlayerStart{-9.f, 0.f, 1.2f};

game::CarDestroyer& build_exit(eng::GameObject& station, const std::vector<game::CarSpawner*>& spawners) {
    eng::GameObject& exit = node("CarExit", &station, {layout::kExitX, 1.5f, -22.f});
    exit.layer = layers::CarExit;
    exit.add_component<eng::BoxCollider>(glm::vec3{2.f, 3.f, 12.f}).is_trigger = true;
    auto& destroyer = exit.add_component<game::CarDestroyer>();
    for (game::CarSpawner* s : spawners)
        remove_at_exit(destroyer, *s);
    return destroyer;
}

// Lane i (0-based) of the two under the canopy: lane 1 cars keep to the road's
// southern lane and come in turn, lane 2 cars keep to the northern one.
LaneTraffic station_traffic(int i) {
    LaneTraffic t;
    const auto path = layout::car_path(i);
    t.path.assign(path.begin(), path.end());
    for (int s = 0; s < layout::kSpawnPoints; ++s)
        t.spawnPoints.push_back(layout::spawn_point(i, s));
    t.mode = i == 0 ? game::SpawnMode::RoundRobin : game::SpawnMode::Random;
    return t;
}

} // namespace

void build_station(GameplaySceneRefs& refs) {
    layers::set_up(eng::world().service<eng::PhysicsWorld>());
    eng::GameObject& station = eng::create_object("Station", refs.world_root);
    refs.station_root = &station;

    build_ground(station);
    build_canopy(station);
    build_shop_and_walls(station);
    build_props(station);

    PlayerRig rig = build_player(refs.world_root, kPlayerStart);
    refs.player = rig.body;
    refs.player_rig = rig;
    // Facing pump 1, where the first levels' opening flights end: the view
    // under the objective is the player's own.
    {
        const glm::vec2 to_pump{layout::kPumpX - kPlayerStart.x, layout::kIslandZ[0] - kPlayerStart.z};
        rig.body->transform.set_rotation(
            eng::euler_to_quat({0.f, glm::degrees(std::atan2(to_pump.x, to_pump.y)), 0.f}));
    }
    auto* player = rig.body->get_component<game::Player>();
    if (refs.gameManager) refs.gameManager->player = player;
    if (player && player->input && refs.userInterface) player->input->controls = refs.userInterface->controls;
    if (refs.interact_button) {
        eng::Ref<game::FPSInteractor> interactor = rig.body->get_component<game::FPSInteractor>();
        eng::Ref<game::UIBinding> ui = refs.userInterface;
        refs.interact_button->on_click.add_authored([interactor, ui] {
            if (!interactor) return;
            // A press at nothing says so, rather than nothing at all, and
            // where a lane's guidance knows the next step, says where to turn.
            if (!interactor->currentInteractable && ui) {
                const auto* lanes = eng::world().find_object_of_type<game::WaitingLaneMarkers>();
                const std::string where = lanes && lanes->enabled() ? lanes->nothing_here() : std::string();
                ui->ShowMessageWithText(
                    where.empty() ? "Nothing to use here: put the dot on what you want to use." : where);
            }
            interactor->InteractWithCurrentInteractable();
        });
    }

    game::Refueling* refueling = refs.hud ? &build_refueling_panel(*refs.hud) : nullptr;
    if (!refueling) eng::log::error("Station: the gameplay scene has no HUD for the refuelling panel");

    std::vector<game::GasStation*> lanes;
    std::vector<game::CarSpawner*> spawners;
    for (int i = 0; i < layout::kLanes; ++i) {
        const size_t k = static_cast<size_t>(i);
        lanes.push_back(&build_lane(station, {i + 1, layout::kLaneZ[k], layout::kIslandZ[k]},
                                    {rig.hand, rig.nozzleInHand, refueling}));
        spawners.push_back(&build_lane_traffic(station, i + 1, station_traffic(i)));
    }
    build_exit(station, spawners);
    refs.station = station_parts(station);

    // The HUD's fuel gauge follows every change of the stock made at a pump.
    eng::Ref<game::UIBinding> hud = refs.userInterface;
    for (game::GasStation* lane : lanes)
        lane->onFuelChanged.add_authored([hud](float litres) {
            if (hud) hud->UpdateFuel(litres);
        });

    // The fuel market may be built after the station.
    std::vector<eng::Ref<game::GasStation>> lane_refs(lanes.begin(), lanes.end());
    refs.after_levels.push_back([lane_refs](GameplaySceneRefs&) {
        auto* store = eng::world().find_object_of_type<game::FuelStore>(true);
        for (auto& lane : lane_refs)
            if (lane && store) lane->fuelStore = store;
    });

    // Markers on the nozzle and the fuel cap of a waiting car, at every lane
    // (the delivery adds a third).
    eng::Ref<game::RefuelGuidance> guidance = &game::RefuelGuidance::build(station);
    refs.after_levels.push_back([guidance](GameplaySceneRefs&) {
        if (!guidance) return;
        for (auto* lane : eng::world().find_objects_of_type<game::GasStation>(true))
            guidance->lanes.emplace_back(lane);
    });
}

StationParts station_parts(eng::GameObject& station) {
    StationParts parts;
    for (int i = 1;; ++i) {
        eng::GameObject* lane = station.find("Lane" + std::to_string(i));
        eng::GameObject* spawner = station.find("CarSpawner" + std::to_string(i));
        if (!lane || !spawner) break;
        parts.lanes.push_back(lane->get_component<game::GasStation>());
        parts.spawners.push_back(spawner->get_component<game::CarSpawner>());
    }
    if (eng::GameObject* exit = station.find("CarExit"))
        parts.exit = exit->get_component<game::CarDestroyer>();
    parts.refueling = eng::world().find_object_of_type<game::Refueling>(true);
    parts.player = eng::world().find_object_of_type<game::Player>(true);
    return parts;
}

StationParts station_parts() {
    eng::GameObject* station = eng::world().find_any("Station");
    return station ? station_parts(*station) : StationParts{};
}

} // namespace content
