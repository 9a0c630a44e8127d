// The delivery content in the real gameplay scene: every pump lane reaches
// the shared storage, tanker and fuel store; and levels 1, 3 and 6 carry
// their scenarios with what they refer to.
#include "content/station/station.h"
#include "content/tanker/delivery_layout.h"
#include "content/tanker/tanker_content.h"
#include "core_test_support.h"
#include "engine/graphics/markers.h"
#include "engine/nav/nav_mesh.h"
#include "engine/path/path_mover.h"
#include "engine/ui/text.h"
#include "game/actors/car_spawner.h"
#include "game/core/save_manager.h"
#include "game/equipment/filler.h"
#include "game/equipment/gas_station.h"
#include "game/equipment/tanker.h"
#include "game/hud/fuel_store.h"
#include "game/hud/market_ui.h"
#include "game/hud/ui_binding.h"
#include "game/levels/level_01_fuel_purchase.h"
#include "game/levels/level_03_restocking.h"
#include "game/levels/level_06_timed_refuelling.h"

namespace {

using namespace game_test;

using DeliveryContent = GameplayScene;

TEST_F(DeliveryContent, EveryLaneSharesTheStorageTankerAndStore) {
    start_level(2);
    auto lanes = w().find_objects_of_type<game::GasStation>(true);
    ASSERT_EQ(lanes.size(), 3u);
    EXPECT_EQ(game::GasStation::instance.get(), lanes.back());
    EXPECT_EQ(lanes.back()->game_object().name, "Lane3");
    for (game::GasStation* lane : lanes) {
        SCOPED_TRACE(lane->game_object().name);
        EXPECT_TRUE(lane->truck);
        EXPECT_EQ(lane->fuelStore.get(), game::FuelStore::Instance.get());
        EXPECT_EQ(lane->supplyCamera->path(), "World/Delivery/Storage/SupplyCamera");
        EXPECT_EQ(lane->Last_Supply_Camera->path(), "World/Delivery/Storage/Last_Supply_Camera");
        EXPECT_EQ(lane->supplyPipe->path(), "World/Delivery/Storage/supplyPipe");
        EXPECT_EQ(lane->fillingUI->path(), "HUD/fillingUI");
    }
    EXPECT_EQ(hud().fuelStore.get(), game::FuelStore::Instance.get());
    EXPECT_TRUE(hud().marketUI);
    // The tanker waits on its drive; the fill button waits for its level. The
    // computer is on from the start in a refuelling level that does not send
    // the player to it, so a low storage can be refilled.
    EXPECT_TRUE(lanes[0]->truck->game_object().active_in_hierarchy());
    EXPECT_TRUE(active("World/Delivery/Office/Desk/PC"));
    EXPECT_FALSE(active("World/Delivery/Office/Desk/PC/PCMarker"));
    EXPECT_FALSE(active("World/Delivery/Storage/Push_Button"));
    EXPECT_EQ(content::station_parts().spawners.size(), 3u);
}

TEST_F(DeliveryContent, LevelOneStartsWithTheComputerStageAndItsParts) {
    start_level(1);
    auto* level = dynamic_cast<game::Level_12*>(gm().currentLevel.get());
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->DeliveryBoy_IsOnLeave);
    EXPECT_TRUE(level->gas && level->filler && level->filler->gasStation && level->filler->fillerText);
    EXPECT_EQ(level->dealsBut.size(), 3u);
    EXPECT_FALSE(level->nonUsed.empty());
    EXPECT_TRUE(active("World/Delivery/Storage/Push_Button"));
    EXPECT_TRUE(active("Levels/Level1/Primary_footPrinters"));

    // One pointer per thing, on the thing: the computer's marker with no
    // second indicator above it, and the fill button's marker on its cap.
    auto* pc = find("World/Delivery/Office/Desk/PC");
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->find("HandArrow"), nullptr) << "a second pointer over the computer";
    auto* cap = find("World/Delivery/Storage/Push_Button/FillPushButton");
    auto* marker = find("World/Delivery/Storage/Push_Button/FillButtonMarker");
    ASSERT_TRUE(cap && marker);
    const glm::vec3 at = eng::marked_point(*marker->get_component<eng::ScreenMarker>());
    EXPECT_LT(glm::distance(at, cap->transform.position()), 0.1f)
        << "the fill button's marker is off its cap";
    // The marker at the road names whom the player meets there.
    auto* meeting = find("Levels/Level1/Secondary_footPrinters/WalkInTrigger/WalkInMarker");
    ASSERT_NE(meeting, nullptr);
    EXPECT_EQ(eng::marker_badge(meeting->get_component<eng::ScreenMarker>()->icon), "Driver");
}

// Level 1's market as the player meets it: the goods are switched off and
// the goods page says so; a deal the cash does not cover looks different
// (grey, its price against the cash under its caption: the deal buttons'
// own tests hold the colours), one it covers keeps its look.
TEST_F(DeliveryContent, LevelOneMarketSaysTheGoodsAreOffAndMarksTheDealsTooDear) {
    start_level(1);
    auto* level = dynamic_cast<game::Level_12*>(gm().currentLevel.get());
    ASSERT_NE(level, nullptr);
    level->UiAnims(); // as the computer does when it opens the market
    hud().OpenMarket();
    hud().OpenMenu(0);
    run(0.1);
    EXPECT_TRUE(active("HUD/marketGO/Pages/menu0/GoodsOff")) << "dim goods with nothing said";
    hud().OpenMenu(1);
    run(0.1);
    auto caption = [&](int i) {
        return find("HUD/marketGO/Pages/menu1/Deal" + std::to_string(i))
            ->get_component_in_children<eng::ui::Text>(true)
            ->color;
    };
    ASSERT_EQ(game::SaveManager::Instance().Cash(), 100);
    EXPECT_NE(caption(0), caption(2)) << "100 L for 100 and 150 L for 250 look alike with 100 in cash";
    EXPECT_FALSE(active("HUD/marketGO/Pages/menu1/Deal0/Shortfall"));
    EXPECT_TRUE(active("HUD/marketGO/Pages/menu1/Deal2/Shortfall"));
}

TEST_F(DeliveryContent, LevelsThreeAndSixCarryTheirScenarios) {
    start_level(3);
    auto* restock = dynamic_cast<game::Refuel_Level*>(gm().currentLevel.get());
    ASSERT_NE(restock, nullptr);
    EXPECT_TRUE(restock->refille && restock->filler && restock->mainCameraRefueling);

    start_level(6);
    auto* timed = dynamic_cast<game::MultipleFuel*>(gm().currentLevel.get());
    ASSERT_NE(timed, nullptr);
    ASSERT_EQ(timed->carSpawner.size(), 3u);
    ASSERT_EQ(timed->pathManager.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(timed->carSpawner[i]);
        EXPECT_EQ(timed->pathManager[i]->game_object().name, "CarPath" + std::to_string(i + 1));
    }
    EXPECT_EQ(timed->spawnings, (std::vector<int>{1, 1, 1}));
}

// The tanker sets off from its own drive and crosses the road to its lane:
// every wheel of tractor and trailer stays on tarmac or the forecourt, never
// on the verge beside the road, from the waiting place to the storage.
TEST_F(DeliveryContent, TheTankerDrivesOnTarmacAllTheWay) {
    start_level(2);
    auto* truck = w().find_object_of_type<game::FuelTruck>();
    ASSERT_TRUE(truck && truck->truckMover && truck->containerMover);
    namespace dl = content::delivery_layout;
    auto paved = [](glm::vec3 p) {
        const bool road = p.z >= -26.5f && p.z <= -17.5f && std::abs(p.x) <= 110.f;
        const bool forecourt = std::abs(p.x) <= 42.f && p.z >= -18.f && p.z <= 14.f;
        const bool drive = std::abs(p.x - dl::kDepotDrive.x) <= dl::kDepotDriveSize.x / 2.f &&
                           std::abs(p.z - dl::kDepotDrive.z) <= dl::kDepotDriveSize.y / 2.f;
        return road || forecourt || drive;
    };
    truck->Go();
    int frames = 0;
    for (; frames < 60 * 30 && !truck->filling; ++frames) {
        w().step(w().fixed_step);
        for (eng::path::PathMover* part : {truck->truckMover.get(), truck->containerMover.get()}) {
            const eng::Transform& t = part->game_object().transform;
            const float half_length = part == truck->truckMover.get() ? 1.8f : 4.f;
            for (float side : {-1.1f, 1.1f})
                for (float along : {-half_length, half_length}) {
                    const glm::vec3 wheel = t.position() + t.right() * side + t.forward() * along;
                    ASSERT_TRUE(paved(wheel)) << part->game_object().name << " off the tarmac at (" << wheel.x
                                              << ", " << wheel.z << ") after " << frames << " frames";
                }
        }
    }
    EXPECT_TRUE(truck->filling);
}

// The tanker drives in from its drive (off the walkable area) and stops at the
// storage: a walk along its lane, from behind the trailer to ahead of the cab,
// then goes round it, not through it.
TEST_F(DeliveryContent, TheTankerAtTheStorageIsWalkedRound) {
    start_level(2);
    auto* truck = w().find_object_of_type<game::FuelTruck>();
    ASSERT_TRUE(truck);
    truck->Go();
    for (int i = 0; i < 60 * 30 && !truck->filling; ++i)
        w().step(w().fixed_step);
    ASSERT_TRUE(truck->filling);
    run(0.5);
    // Its body along x = 40 from the trailer's tail to the cab.
    const glm::vec2 lo{38.9f, -15.5f}, hi{41.1f, -4.5f};
    const std::vector<glm::vec3> path = w().service<eng::NavMesh>().find_path({40.f, 0, -17}, {40.f, 0, -2});
    ASSERT_FALSE(path.empty());
    for (size_t i = 1; i < path.size(); ++i)
        for (float t = 0.f; t <= 1.f; t += 0.01f) {
            const glm::vec3 p = glm::mix(path[i - 1], path[i], t);
            EXPECT_FALSE(p.x > lo.x && p.x < hi.x && p.z > lo.y && p.z < hi.y)
                << "the path crosses the tanker at (" << p.x << ", " << p.z << ")";
        }
}

} // namespace
