// What the HUD tells a player at the pump: the objective tracker that keeps
// the objective and its count in view after OK.
#include "engine/ui/event_system.h"
#include "game/hud/objective_tracker.h"
#include "game/levels/cut_scene.h"
#include "refuel_fixture.h"

namespace refuel_test {
namespace {

class Guidance : public StationScene {
  protected:
    game::ObjectiveTracker& tracker() { return *w().find_object_of_type<game::ObjectiveTracker>(); }
    void confirm_objective() {
        level().startCutscene->get_component<game::CutScene>()->Skip();
        ASSERT_TRUE(run_until([&] { return hud().objectivesPopUp->active_self(); }, 2.0));
        ASSERT_EQ(eng::ui::click(*level().ok), "");
        run_until([] { return false; }, 0.05);
    }
    // One whole refuelling of the first car in pump 1's lane (OK sent one;
    // later ones the test sends).
    void refuel_next_car() {
        if (spawner().spawns.empty()) spawner().Spawn(10.f);
        game::Car& car = *spawner().spawns.front()->get_component<game::Car>();
        ASSERT_TRUE(run_until([&] { return at_barrier(car); }, 40.0));
        pick_up();
        insert(car);
        pump_to(car.fuelTank->requiredFuel);
        panel().Fill(false);
    }
};

TEST_F(Guidance, TheTrackerKeepsTheObjectiveAndCountsTheCarsUntilTheLevelIsWon) {
    level().fuelNum = 2;
    run_until([] { return false; }, 0.1);
    EXPECT_FALSE(tracker().shown()) << "nothing to track before the objective is shown";
    level().startCutscene->get_component<game::CutScene>()->Skip();
    ASSERT_TRUE(run_until([&] { return hud().objectivesPopUp->active_self(); }, 2.0));
    run_until([] { return false; }, 0.05);
    EXPECT_FALSE(tracker().shown()) << "the pop-up itself shows the objective";

    ASSERT_EQ(eng::ui::click(*level().ok), "");
    run_until([] { return false; }, 0.05);
    ASSERT_TRUE(tracker().shown());
    EXPECT_EQ(tracker().objective(), level().text);
    EXPECT_EQ(tracker().objectiveText->text, level().text);
    EXPECT_EQ(tracker().progressText->text, "Cars 0/2");

    refuel_next_car();
    ASSERT_TRUE(run_until([&] { return level().count == 1 && tracker().shown(); }, 10.0));
    run_until([] { return false; }, 0.05);
    EXPECT_EQ(tracker().progressText->text, "Cars 1/2");
    ASSERT_TRUE(run_until([&] { return spawner().spawns.empty(); }, 30.0)) << "the car never left";

    refuel_next_car();
    ASSERT_TRUE(run_until([&] { return hud().completed; }, 10.0));
    run_until([] { return false; }, 0.05);
    EXPECT_FALSE(tracker().shown()) << "the result takes over once the level is won";
}

TEST_F(Guidance, APressOnTheTrackerCollapsesItToTheCountAndOpensItAgain) {
    confirm_objective();
    eng::ui::Button* panel_button = tracker().panel->get_component<eng::ui::Button>();
    ASSERT_TRUE(panel_button);
    for (bool collapsed : {true, false}) {
        ASSERT_EQ(eng::ui::click(*panel_button), "");
        run_until([] { return false; }, 0.05);
        EXPECT_EQ(tracker().collapsed, collapsed);
        EXPECT_EQ(tracker().objectiveText->game_object().active_self(), !collapsed);
        EXPECT_EQ(tracker().progressText->text, "Cars 0/100");
    }
}

} // namespace
} // namespace refuel_test
