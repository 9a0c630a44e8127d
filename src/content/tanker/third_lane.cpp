/*
 * Adds lane 3 to a finished station by reusing the builders of the other lanes with its own
 * position, car path and spawn points. build_third_lane makes the lane first, hangs its plate,
 * markings and roof on it, then builds the traffic and registers its spawner with the station's
 * exit.
 */
#include "content/tanker/third_lane.h"

#include "content/station/layout.h"
#include "content/station/props.h"
#include "content/station/shapes.h"
#include "content/tanker/delivery_layout.h"
#include "game/actors/car_destroyer.h"
#include "game/actors/car_spawner.h"
#include "game/equipment/gas_station.h"

namespace content {
namespace {

using namespace shapes;
namespace dl = delivery_layout;

// The lane and its traffic are both built with this number, which keeps them paired.
constexpr int kNumber = 3;

void build_roof(eng::GameObject& lane) {
    // The canopy reaches over the new lane on two more pillars.
    const float z = dl::kLane3Z + 1.45f;
    box("RoofExtension", &lane, {0, 5.6f, z}, {18.f, 0.4f, 6.f}, colour::canopy, Solid::None);
    // The roof is 6 deep, so its edge lies at z - 3. A stripe 0.1 thick centred at z - 3.05 sits
    // flush against it.
    box("StripeS", &lane, {0, 5.6f, z - 3.05f}, {18.2f, 0.5f, 0.1f}, colour::brand, Solid::None);
    build_canopy_pillars(lane, dl::kLane3IslandZ);
}

LaneTraffic traffic() {
    LaneTraffic t;
    t.path.assign(dl::kLane3CarPath.begin(), dl::kLane3CarPath.end());
    for (int s = 0; s < layout::kSpawnPoints; ++s)
        t.spawnPoints.push_back(dl::lane3_spawn_point(s));
    t.mode = game::SpawnMode::Random;
    return t;
}

} // namespace

game::GasStation& build_third_lane(eng::GameObject& station, const LaneRig& rig) {
    game::GasStation& gas = build_lane(station, {kNumber, dl::kLane3Z, dl::kLane3IslandZ}, rig);
    eng::GameObject& lane = gas.game_object();
    const float top = layout::kIslandHeight;
    box("LaneNumber", &lane, {layout::kPumpX, top + 1.55f, dl::kLane3IslandZ - 0.32f}, {0.3f, 0.3f, 0.02f},
        colour::lineWhite, Solid::None);
    box("LaneMarkS3", &lane, {0, 0.03f, dl::kLane3Z - 1.4f}, {20.f, 0.01f, 0.12f}, colour::lineWhite,
        Solid::None);
    build_roof(lane);

    game::CarSpawner& spawner = build_lane_traffic(station, kNumber, traffic());
    // A station without "CarExit", or with one that has no CarDestroyer, still gets the lane, but
    // this spawner's cars are then not registered for removal there.
    if (eng::GameObject* exit = station.find("CarExit"))
        if (auto* destroyer = exit->get_component<game::CarDestroyer>()) remove_at_exit(*destroyer, spawner);
    return gas;
}

} // namespace content
