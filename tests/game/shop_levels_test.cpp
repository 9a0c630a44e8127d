// The shop levels' scenarios in the gameplay scene: the bus level's pause
// and passenger count, the painting level's coverage threshold and paint
// button, the oil-change chain and its answers to the missing product, and
// the walk-in scenario.
#include <algorithm>

#include "content/shop/shop.h"
#include "content/shop/shop_guide.h"
#include "content/shop/shop_levels.h"
#include "engine/graphics/markers.h"
#include "engine/input.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/actors/barrier.h"
#include "game/actors/car.h"
#include "game/actors/car_spawner.h"
#include "game/actors/humanoid_ai.h"
#include "game/core/save_manager.h"
#include "game/equipment/props_picker.h"
#include "game/equipment/refueling.h"
#include "game/equipment/weight_machine.h"
#include "game/hud/objective_tracker.h"
#include "game/levels/level_05_bus_passengers.h"
#include "game/levels/level_07_wall_painting.h"
#include "game/levels/level_08_oil_change.h"
#include "game/levels/walk_in_customers_scenario.h"
#include "game/services/ads_handler.h"
#include "shop_fixture.h"

namespace shop_test {
namespace {

// Plays the shop levels by pressing HUD buttons and letting simulated time run, then reads the
// outcome from the scenario component, the HUD and the save manager. Reports that characters or
// tools would send are made by calling UpdateData directly, so counters and completion can be
// tested without acting out the scene. Pop-ups a customer would open are switched on by hand in
// the same way. A level must be started before scenario() or click() is used, because both
// dereference what they find without a check. The derived fixtures do that in SetUp for the
// painting and oil-change levels.
class ShopLevels : public game_test::GameplayScene {
  protected:
    // The scenario is looked up on the object that carries the current level component, so T has
    // to sit on that same object. Replacing gm().currentLevel also changes what this returns.
    template <class T> T& scenario() { return *gm().currentLevel.component()->get_component<T>(); }
    void click(const std::string& path) { find(path)->get_component<eng::ui::Button>()->simulate_click(); }
    int cash() { return game::SaveManager::Instance().Cash(); }
};

TEST_F(ShopLevels, TheBusLevelHoldsTheGameAlmostStillTwoSecondsAfterItsObjectiveUntilOk) {
    start_level(5);
    EXPECT_TRUE(active("HUD/objectivesPopUp"));
    EXPECT_FALSE(active("HUD/objectivesPopUp/OK"));
    EXPECT_EQ(eng::time().time_scale, 1.f);
    // The two runs add up to 2.2 s and so bracket the two-second mark: nothing may have changed at
    // 1.6 s, and the hold must be in place by the second check.
    run(1.6);
    EXPECT_EQ(eng::time().time_scale, 1.f);
    EXPECT_FALSE(active("HUD/objectivesPopUp/OK"));
    run(0.6);
    // The comparison is exact: the game is held at this tiny scale, not at zero.
    EXPECT_EQ(eng::time().time_scale, 0.000001f);
    EXPECT_TRUE(active("HUD/objectivesPopUp/OK"));
    EXPECT_FALSE(active("HUD/controls"));
    click("HUD/objectivesPopUp/OK");
    EXPECT_EQ(eng::time().time_scale, 1.f);
    EXPECT_TRUE(active("HUD/controls"));
    EXPECT_FALSE(active("HUD/objectivesPopUp"));
}

// Each counted passenger rests the joystick for 18 s; the report after
// totalMissions counted ones completes the level; reports while the step
// guard is off count nothing.
TEST_F(ShopLevels, TheBusLevelCountsServedPassengersAndTheNextOneCompletes) {
    struct Case {
        int totalMissions;
        bool guard;
        int reports;
        int counted;
        bool completed;
        const char* shown; // the tracker's count: the winning passenger too
    } cases[] = {{0, true, 1, 0, true, "Passengers 1/1"},
                 {2, true, 2, 2, false, "Passengers 2/3"},
                 {2, true, 3, 2, true, "Passengers 3/3"},
                 {2, false, 3, 0, false, "Passengers 0/3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.totalMissions * 100 + c.reports * 10 + c.guard);
        world = std::make_unique<eng::World>();
        start_level(5);
        run(2.3);
        click("HUD/objectivesPopUp/OK");
        auto& bus = scenario<game::Bus_Pasengers>();
        bus.totalMissions = c.totalMissions;
        bus.passengers = c.guard;
        for (int i = 0; i < c.reports; ++i)
            bus.UpdateData();
        EXPECT_EQ(bus.missionCounter, c.counted);
        EXPECT_EQ(hud().completed, c.completed);
        EXPECT_EQ(bus.progress_text().rfind(c.shown, 0), 0u) << bus.progress_text();
        EXPECT_EQ(active("HUD/controls/Joystick"), c.counted == 0);
        if (c.counted > 0 && !c.completed) {
            run(17.9);
            EXPECT_FALSE(active("HUD/controls/Joystick"));
            run(0.2);
            EXPECT_TRUE(active("HUD/controls/Joystick"));
            // Back to the shop, unless a passenger already asks: their request's
            // marker on the shelf leads then.
            run(0.05);
            EXPECT_EQ(active("Levels/Level5/ShopPointer"), content::ShopGuide::current_request().empty());
        }
    }
}

// The bus level's progress line says one state: the countdown to the next
// passenger while nobody asks, and only the request once someone does.
TEST_F(ShopLevels, TheBusLevelsProgressShowsTheCountdownOnlyWhileNobodyAsks) {
    start_level(5);
    run(2.3);
    click("HUD/objectivesPopUp/OK");
    auto& bus = scenario<game::Bus_Pasengers>();
    auto& tracker = *w().find_object_of_type<game::ObjectiveTracker>(true);
    std::string asked;
    tracker.request = [&] { return asked; };
    bus.UpdateData();
    run(0.1);
    EXPECT_NE(bus.progress_text().find(" - next in "), std::string::npos) << bus.progress_text();
    asked = "Chips";
    EXPECT_EQ(bus.progress_text(), "Passengers 1/3");
    run(0.1);
    EXPECT_EQ(tracker.progressText->text, "Passengers 1/3  -  Wants: Chips");
}

// The missing-product choice is about a customer the player has seen: at
// the wall it waits, however long; near the customer it opens.
TEST_F(ShopLevels, TheMissingProductChoiceWaitsUntilThePlayerIsNearTheCustomer) {
    start_level(7);
    click("HUD/objectivesPopUp/OK");
    auto& wall = scenario<game::WallTexture>();
    wall.CustomerSpawner->set_active(true);
    game::HumanoidAI* customer = nullptr;
    for (int i = 0; i < 600 && !customer; ++i) {
        run(0.1);
        for (game::HumanoidAI* ai : w().find_objects_of_type<game::HumanoidAI>())
            if (ai->lastPoint) customer = ai;
    }
    ASSERT_TRUE(customer) << "the customer never reached the counter";
    hud().objectivesPopUp->set_active(false);
    run(10.0);
    EXPECT_FALSE(hud().AdWatch_ObjectivePopUp->active_self()) << "the player is still at the wall";
    eng::GameObject* player = find("Player");
    const glm::vec3 at = customer->game_object().transform.position();
    player->transform.set_position({at.x + 1.f, 0.f, at.z - 2.5f});
    run(0.2);
    EXPECT_TRUE(hud().AdWatch_ObjectivePopUp->active_self());
}

// A product in hand stays over the counter's worktop, not in it, whichever
// way the player at the counter's front looks (down at the scale too).
TEST_F(ShopLevels, AProductInHandStaysAboveTheCounterAtItsFront) {
    start_level(5);
    run(0.1);
    eng::GameObject* player = find("Player");
    ASSERT_TRUE(player);
    eng::GameObject* pivot = player->find("CameraRoot");
    eng::GameObject* carry = player->find("CameraRoot/MainCamera/Hand/ProductCarry");
    ASSERT_TRUE(pivot && carry);
    constexpr float kFront = 12.1f, kBody = 0.35f, kHalfHeight = 0.1f; // a cola's half height
    player->transform.set_position({content::shop_layout::kScale.x, 0.f, kFront - kBody});
    player->transform.set_local_euler_angles({0.f, 0.f, 0.f}); // facing the counter (north)
    for (float pitch = -80.f; pitch <= 80.f; pitch += 10.f) {
        SCOPED_TRACE(pitch);
        pivot->transform.set_local_euler_angles({pitch, 0.f, 0.f});
        const glm::vec3 at = carry->transform.position();
        const bool over_counter = at.z > kFront;
        if (over_counter) {
            EXPECT_GT(at.y - kHalfHeight, content::shop_layout::kCounterTop) << at.y;
        }
    }
}

TEST_F(ShopLevels, RefusingAPassengerCostsTheSkipChargeAndCountsNothing) {
    start_level(5);
    run(2.3);
    click("HUD/objectivesPopUp/OK");
    const int before = cash();
    hud().AdWatch_ObjectivePopUp->set_active(true);
    click("HUD/AdWatch_ObjectivePopUp/Refuse");
    EXPECT_FALSE(hud().AdWatch_ObjectivePopUp->active_self());
    EXPECT_EQ(cash(), before - 20);
    EXPECT_EQ(hud().earnedTotalCashText->text, "-20") << "the badge shows the charge as a loss";
    EXPECT_EQ(scenario<game::Bus_Pasengers>().missionCounter, 0);
    EXPECT_FALSE(hud().completed);
}

class PaintLevel : public ShopLevels {
  protected:
    void SetUp() override {
        ShopLevels::SetUp();
        start_level(7);
        // Here OK can be pressed straight after the start, whereas the bus level shows its button
        // only after about two seconds.
        click("HUD/objectivesPopUp/OK");
        run(0.05);
    }
    game::WallTexture& wall() { return scenario<game::WallTexture>(); }
    eng::paint::SurfacePainter& painter() {
        return *find("Levels/Level7/PaintWall/Surface")->get_component<eng::paint::SurfacePainter>();
    }
    game::colorCounter& counter() {
        return *find("HUD/gameplay/PaintMeter/PaintCounter")->get_component<game::colorCounter>();
    }
    // Paints the first `cells` cells of the wall, row by row.
    void paint_cells(int cells) {
        eng::paint::SurfacePainter& p = painter();
        // Cell i lies in column i % cells_x of row i / cells_x. Counting starts at cell 0 on every
        // call, so the argument is a total and not an increment: half followed by half + 1 adds a
        // single new cell.
        for (int i = 0; i < cells; ++i)
            p.paint_cell(i % p.cells_x, i / p.cells_x);
    }
    std::string paint_label() {
        return find("HUD/controls/PaintButton/Text")->get_component<eng::ui::Text>()->text;
    }
};

TEST_F(PaintLevel, CoverageExactlyAtTheThresholdDoesNotCountTheFirstCellAboveReportsOnce) {
    counter().endValue = 50.f;
    // The division is integral, so the exact 50 percent expected below needs an even number of
    // cells.
    const int half = painter().cells_x * painter().cells_y / 2;
    paint_cells(half);
    run(0.2);
    EXPECT_EQ(painter().painted_percent(), 50.f);
    EXPECT_FALSE(counter().complete);
    EXPECT_EQ(wall().missionCounter, 0);
    paint_cells(half + 1);
    run(0.1);
    EXPECT_TRUE(counter().complete);
    EXPECT_EQ(wall().missionCounter, 1);
    EXPECT_EQ(game::SaveManager::Instance().Get_Texture_Store(), 1);
    EXPECT_TRUE(active("Levels/Level7/PaintWall/NewWall"));
    EXPECT_FALSE(active("Levels/Level7/PaintWall/OldWall"));
    // Adds 39 cells to the half + 1 already painted. Coverage stays above the threshold, and the
    // report must not be repeated.
    paint_cells(half + 40);
    run(0.5);
    EXPECT_EQ(wall().missionCounter, 1);
    // Three seconds later the tools go and the customer spawner comes on.
    run(2.6);
    EXPECT_FALSE(active("HUD/controls/PaintButton"));
    EXPECT_TRUE(active("Levels/Level7/CustomerSpawner"));
    EXPECT_TRUE(game::pasenger_Spawner::Instance->havePlayedLevel);
}

// A restart after the wall was painted starts with the grey wall and the meter at 0 %.
TEST_F(PaintLevel, RestartShowsTheWallUnpaintedAgain) {
    paint_cells(painter().cells_x * painter().cells_y);
    run(0.2);
    ASSERT_TRUE(active("Levels/Level7/PaintWall/NewWall"));
    hud().Restart();
    run(8.0); // the loading screen and the level's start
    EXPECT_EQ(painter().painted_percent(), 0.f);
    EXPECT_TRUE(active("Levels/Level7/PaintWall/OldWall"));
    EXPECT_FALSE(active("Levels/Level7/PaintWall/NewWall"));
}

TEST_F(PaintLevel, ThePaintButtonFlipsTheToolAndTheRubbingNeverPlaysWhileItIsOff) {
    EXPECT_EQ(paint_label(), "Paint OFF");
    click("HUD/controls/PaintButton");
    EXPECT_EQ(paint_label(), "Paint ON");
    click("HUD/controls/PaintButton");
    EXPECT_EQ(paint_label(), "Paint OFF");
    EXPECT_FALSE(wall().paint->active_self());
    // Touches and drags with the tool off.
    eng::input::set_pointer({100, 100}, true);
    run(0.1);
    // The drag callback is called directly while the pointer is down, so the tool being off is
    // what has to keep the sound silent.
    wall().OnBeginDrag();
    run(0.1);
    EXPECT_FALSE(wall().rubbing->is_playing());
    eng::input::set_pointer({100, 100}, false);
    EXPECT_EQ(painter().painted_percent(), 0.f);
}

TEST_F(PaintLevel, RefusingBeforeTheWallIsDoneCostsTheChargeButDoesNotComplete) {
    const int before = cash();
    hud().AdWatch_ObjectivePopUp->set_active(true);
    click("HUD/AdWatch_ObjectivePopUp/Refuse");
    EXPECT_EQ(cash(), before - 20);
    EXPECT_FALSE(hud().completed);
    EXPECT_TRUE(logged("Please Serve the Customers to complete level!"));
}

class OilLevel : public ShopLevels {
  protected:
    void SetUp() override {
        ShopLevels::SetUp();
        start_level(8);
    }
    game::OilChange& oil() { return scenario<game::OilChange>(); }
};

TEST_F(OilLevel, OnlyTheThirdStepSchedulesTheCustomersAndOnlyWithTheGuardSet) {
    // With the guard off a report is dropped entirely, and the count stays at 0.
    oil().fuelTanker = false;
    oil().UpdateData();
    EXPECT_EQ(oil().missionCount, 0);
    oil().fuelTanker = true;
    oil().totalMission = 2; // a chain too short for customers
    oil().UpdateData();
    oil().UpdateData();
    oil().UpdateData();
    EXPECT_EQ(oil().missionCount, 2);
    // Longer than the 20 s delay checked further down, so a spawner scheduled by mistake would
    // have come on by now.
    run(25);
    EXPECT_FALSE(oil().CustomerSpawner->active_self());
    EXPECT_FALSE(hud().completed);

    // The count stands at 2, so raising the total to 3 makes the next report the third step, the
    // one that schedules the customers. The checks at 19.9 s and 20.1 s bracket the delay.
    oil().totalMission = 3;
    oil().UpdateData();
    EXPECT_TRUE(active("Levels/Level8/FootPrints3"));
    EXPECT_FALSE(active("Levels/Level8/FootPrints0"));
    run(19.9);
    EXPECT_FALSE(oil().CustomerSpawner->active_self());
    run(0.2);
    EXPECT_TRUE(oil().CustomerSpawner->active_self());
    // After the last step a report completes only with both spawner flags.
    auto& customers = *game::pasenger_Spawner::Instance;
    // One flag alone must not complete the level. The same report is repeated once the second flag
    // is set.
    customers.HaveCustomer = true;
    oil().UpdateData();
    EXPECT_FALSE(hud().completed);
    customers.havePlayedLevel = true;
    oil().UpdateData();
    EXPECT_TRUE(hud().completed);
}

// The car comes to pump 1 only with the refuelling step, so a refuelling
// cannot pass for the oil step; fuel flowing into it marks the level played
// on the level's own customers, long before they come.
TEST_F(OilLevel, TheCarComesWithTheRefuellingStepAndItsFuelMarksTheLevelPlayed) {
    auto* sender = find("Levels/Level8/RefuelStep")->get_component<content::SpawnCarOnEnable>();
    ASSERT_TRUE(sender && sender->spawner);
    game::CarSpawner& cars = *sender->spawner;
    auto& customers = *oil().CustomerSpawner->get_component<game::pasenger_Spawner>();
    oil().UpdateData(); // the oil bought: step 1, the can to the stand
    run(0.5);
    EXPECT_TRUE(cars.spawns.empty()) << "no car while the oil is carried";
    oil().UpdateData(); // the oil in place: step 2
    run(0.5);
    EXPECT_EQ(cars.spawns.size(), 1u);

    EXPECT_FALSE(customers.havePlayedLevel);
    auto& pump = *find("HUD")->get_component_in_children<game::Refueling>(true);
    pump.canFill = true;
    pump.filling = true;
    pump.requiredFuel = 10.f;
    run(0.05);
    pump.filling = false;
    EXPECT_TRUE(customers.havePlayedLevel);
}

// The car parks at pump 1 by the oil stand: a player standing at the stand
// (or pushed aside by the car coming in) is never wedged between the stand,
// the barrier and the car, but walks off whichever way the stick goes.
TEST_F(OilLevel, APlayerAtTheStandWhenTheCarParksWalksOffEveryWay) {
    auto* sender = find("Levels/Level8/RefuelStep")->get_component<content::SpawnCarOnEnable>();
    ASSERT_TRUE(sender && sender->spawner);
    eng::GameObject& stand = *find("Levels/Level8/OilStep/OilStand");
    const glm::vec3 c = stand.transform.position() * glm::vec3(1, 0, 1);
    eng::GameObject& body = gm().player->game_object();
    constexpr float kKerb = 0.25f; // on the island's top
    // Where one stands to use the stand: its lane side (where the car comes)
    // and its barrier side, and their corner.
    const struct {
        const char* where;
        glm::vec3 at;
    } spots[] = {
        {"on the lane side", c + glm::vec3(0.f, kKerb, -0.65f)},
        {"on the barrier side", c + glm::vec3(0.65f, kKerb, 0.f)},
        {"at the corner between", c + glm::vec3(0.6f, kKerb, -0.6f)},
    };
    // The car comes in with the player at the lane's edge beside the stand,
    // in its way: it moves the player aside.
    body.transform.set_position({c.x, kKerb, -2.3f});
    oil().UpdateData(); // the oil bought
    oil().UpdateData(); // the oil in place: the car comes
    game::CarSpawner& cars = *sender->spawner;
    ASSERT_EQ(cars.spawns.size(), 1u);
    game::Car& car = *cars.spawns.back()->get_component<game::Car>();
    auto parked = [&] {
        for (auto& o : car.frontCrowd)
            if (o && o->get_component<game::Barrier>()) return true;
        return false;
    };
    for (int i = 0; i < 40 * 60 && !parked(); ++i)
        run(1.0 / 60.0);
    ASSERT_TRUE(parked()) << "the car never reached the barrier";
    run(1.0);
    // Out of the objective's pop-up, which holds the controls.
    for (int i = 0; i < 10 && active("HUD/objectivesPopUp"); ++i) {
        run(2.5);
        if (active("HUD/objectivesPopUp/OK")) click("HUD/objectivesPopUp/OK");
    }
    ASSERT_FALSE(active("HUD/objectivesPopUp"));
    const glm::vec3 pushed_to = body.transform.position();

    const glm::vec2 sticks[] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    auto walks_off = [&](glm::vec3 from, const char* where) {
        int ways = 0;
        for (const glm::vec2 stick : sticks) {
            SCOPED_TRACE(testing::Message() << where << ", stick " << stick.x << " " << stick.y);
            body.transform.set_position(from);
            run(0.1);
            const glm::vec3 start = body.transform.position();
            const glm::vec3 way =
                glm::normalize(body.transform.right() * stick.x + body.transform.forward() * stick.y);
            // Straight into a face close by (the stand's, the car's flank) is
            // no way off; along it or away from it is.
            const auto face = eng::world().service<eng::PhysicsWorld>().raycast(
                {start + glm::vec3(0, 0.5f, 0), way}, 0.7f, ~(1u << body.layer));
            if (face && glm::dot(face->normal, -way) > 0.9f) continue;
            ++ways;
            eng::input::set_axis("Horizontal", stick.x);
            eng::input::set_axis("Vertical", stick.y);
            run(0.6);
            eng::input::set_axis("Horizontal", 0.f);
            eng::input::set_axis("Vertical", 0.f);
            const glm::vec3 moved = (body.transform.position() - start) * glm::vec3(1, 0, 1);
            EXPECT_GT(glm::length(moved), 0.8f) << "stuck at " << start.x << ", " << start.z;
        }
        EXPECT_GE(ways, 5) << where << ": most ways are open";
    };
    walks_off(pushed_to, "where the car left the player");
    for (const auto& s : spots)
        walks_off(s.at, s.where);
    EXPECT_TRUE(parked()) << "the car keeps its place";
}

// Buying the oil on the computer ends the computer's step: its marker goes
// for the rest of the level (also while the market is opened again).
TEST_F(OilLevel, TheComputersMarkerGoesOnceTheOilIsBought) {
    eng::GameObject* pc_marker = find("World/Delivery/Office/Desk/PC/PCMarker");
    ASSERT_TRUE(pc_marker);
    EXPECT_TRUE(pc_marker->active_self()) << "the first step leads to the computer";
    eng::ui::Button* buy = nullptr;
    for (eng::ui::Button* b : w().find_objects_of_type<eng::ui::Button>(true))
        if (b->game_object().name == "EngineOilButton") buy = b;
    ASSERT_TRUE(buy);
    hud().OpenMarket();
    run(0.1);
    buy->game_object().set_active(true);
    run(0.1);
    EXPECT_EQ(eng::ui::click(*buy), "");
    run(0.5);
    EXPECT_EQ(oil().missionCount, 1);
    EXPECT_FALSE(pc_marker->active_self());
    for (int step = 0; step < 2; ++step) {
        oil().UpdateData();
        run(0.5);
        for (const eng::MarkerView& m : eng::live_markers())
            EXPECT_EQ(m.marker->tracked()->path().find("Office/Desk/PC"), std::string::npos)
                << "step " << oil().missionCount;
    }
}

// Only the next thing to use carries the level's marker: the can on the
// desk, then (the can in the hand) the stand; the shop until its customers
// come. The pump's nozzle is left to the station's own guidance.
TEST_F(OilLevel, OneMarkerLeadsAtATimeFromTheCanToTheStandToTheShop) {
    auto shown = [] {
        std::vector<std::string> out;
        for (eng::ScreenMarker* m : eng::world().find_objects_of_type<eng::ScreenMarker>())
            if (m->is_active_and_enabled() && m->game_object().path().starts_with("Levels/Level8/"))
                out.push_back(m->game_object().name);
        std::sort(out.begin(), out.end());
        return out;
    };
    using Names = std::vector<std::string>;
    oil().UpdateData(); // the oil bought: the can to the stand
    run(0.1);
    EXPECT_EQ(shown(), Names{"CanMarker"});
    find("Levels/Level8/OilStep/OilCan")->get_component<game::propsPicker>()->Interact();
    run(0.1);
    EXPECT_EQ(shown(), Names{"StandMarker"}) << "the can in the hand: on to the stand, not both";
    find("Levels/Level8/OilStep/StandMarker")->set_active(false); // the can placed
    oil().UpdateData();                                           // the refuelling
    run(0.1);
    EXPECT_EQ(shown(), Names{}) << "no second nozzle marker on the pump";
    oil().UpdateData(); // the shop
    run(0.1);
    EXPECT_EQ(shown(), Names{"ShopMarker"});
    run(20.2);
    EXPECT_TRUE(oil().CustomerSpawner->active_self());
    EXPECT_EQ(shown(), Names{}) << "the customers come: the shop's own markers take over";
}

TEST_F(OilLevel, RefusingTheMissingProductChargesAndCompletesInOneAction) {
    oil().CustomerSpawner->set_active(true);
    run(0.1);
    const int before = cash();
    hud().AdWatch_ObjectivePopUp->set_active(true);
    click("HUD/AdWatch_ObjectivePopUp/Refuse");
    EXPECT_EQ(cash(), before - 20);
    EXPECT_TRUE(hud().completed);
    EXPECT_FALSE(hud().AdWatch_ObjectivePopUp->active_self());
}

TEST_F(OilLevel, WithoutAnAdvertisementTheGetButtonShowsTheProductAndLeavesThePopUpOpen) {
    eng::destroy(&game::AdsHandler::instance->game_object());
    // Lets the destruction take effect, so that the static instance reads as empty before the
    // button is pressed.
    run(0.05);
    ASSERT_FALSE(game::AdsHandler::instance);
    hud().AdWatch_ObjectivePopUp->set_active(true);
    click("HUD/AdWatch_ObjectivePopUp/WatchAd");
    EXPECT_TRUE(oil().MissingProduct_Chocolate->active_self());
    EXPECT_TRUE(hud().AdWatch_ObjectivePopUp->active_self());
    EXPECT_FALSE(hud().completed);
}

TEST_F(OilLevel, ButtonAnimationsPastTheEndStayPausedAndFuelTopsUpOnlyBelow35Litres) {
    oil().UiAnims();
    oil().UiAnims();
    oil().UiAnims();
    EXPECT_EQ(oil().animsCount, 1);
    auto* pulse = oil().anims[0]->game_object().get_component<eng::tween::TweenAnimation>();
    ASSERT_TRUE(pulse);
    // The limit itself is excluded: 35 stays 35, while 34.5 becomes 69.5.
    for (float stock : {35.f, 34.5f}) {
        SCOPED_TRACE(stock);
        prefs().set_float("gas", stock);
        oil().Add_More_Fuel();
        EXPECT_EQ(game::SaveManager::Instance().Gas(), stock < 35.f ? stock + 35.f : stock);
    }
}

TEST_F(ShopLevels, TheWalkInScenarioCountsNothingAndAnEmptyObjectiveShowsNoPopUp) {
    start_level(7); // a level whose own OK listener only hands over the controls
    auto& holder = eng::create_object("WalkIn");
    auto& spawner = content::build_customer_spawner(holder, "Customers", {-17.f, 0.f, 4.f}, {{"Cola"}});
    auto& level = holder.add_component<game::Level_14>();
    level.objectives = {""};
    level.passengers = true;
    level.pasenger_Spawner = &spawner;
    // The added level shares the OK button of the running level 7, so one press reaches the
    // listeners of both.
    level.ok = hud().objectivesPopUp->find("OK")->get_component<eng::ui::Button>();
    hud().objectivesPopUp->set_active(false);
    gm().currentLevel = &level;
    run(0.1);
    EXPECT_FALSE(active("HUD/objectivesPopUp"));
    EXPECT_FALSE(active("HUD/controls"));
    for (int i = 0; i < 5; ++i)
        level.UpdateData();
    EXPECT_FALSE(hud().completed);
    // OK starts the walk-ins.
    hud().objectivesPopUp->set_active(true);
    click("HUD/objectivesPopUp/OK");
    EXPECT_TRUE(active("HUD/controls"));
    // Just past the 3.5 s the spawner takes to release its first character.
    run(3.6);
    EXPECT_TRUE(spawner.humanoidAI[0]->game_object().active_self());
}

} // namespace
} // namespace shop_test
