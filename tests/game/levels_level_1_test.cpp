// Level 2 of the gameplay scene: the first refuelling level (Level_1) with
// its opening cut-scene, objective, walk-in triggers, count and trail.
#include "engine/ui/event_system.h"
#include "game/gameplay/level_rules.h"
#include "game/levels/cut_scene.h"
#include "game/levels/scenario_steps.h"
#include "refuel_fixture.h"

namespace refuel_test {
namespace {

// Every test begins with level 2 just started and its opening cut-scene still showing. Tests that
// need the objective call skip_cutscene() first and ok() second, because the pop-up is not up
// until the cut-scene has gone. Tests of the counting call UpdateData() directly and need neither.
class Level2 : public game_test::GameplayScene {
  protected:
    void SetUp() override {
        game_test::GameplayScene::SetUp();
        start_level(2);
    }
    game::Level_1& level() { return *find("Level2")->get_component<game::Level_1>(); }
    eng::GameObject& cutscene() { return *level().startCutscene; }
    game::CarSpawner& spawner() { return *content::station_parts().spawners[0]; }
    // The short run after Skip() gives the level the frames it needs to notice that the cut-scene
    // is off and raise the objective; a click on OK straight after Skip() would come too early.
    void skip_cutscene() {
        cutscene().get_component<game::CutScene>()->Skip();
        run(0.05);
    }
    void ok() { ASSERT_EQ(eng::ui::click(*refs_ok()), ""); }
    eng::ui::Button* refs_ok() { return level().ok.get(); }
};

TEST_F(Level2, StartsWithTheCutSceneAndItsAuthoredValues) {
    EXPECT_EQ(gm().currentLevel.get(), static_cast<game::ILevels*>(&level()));
    EXPECT_EQ(level().count, 0);
    EXPECT_EQ(level().fuelNum, 3);
    EXPECT_TRUE(level().fuelUpdate);
    EXPECT_TRUE(cutscene().active_self());
    EXPECT_FALSE(hud().controls->active_self());
    EXPECT_FALSE(hud().objectivesPopUp->active_self());
    const glm::vec3 at = gm().player->transform().position();
    const glm::vec3 marker = level().playerPosition->transform.position();
    // Only x and z are compared, so the player's height may differ from the marker's.
    EXPECT_NEAR(at.x, marker.x, 1e-3f);
    EXPECT_NEAR(at.z, marker.z, 1e-3f);
}

TEST_F(Level2, TheObjectiveAppearsInTheFirstFrameTheCutSceneIsFoundOff) {
    int frames_with_cutscene = 0;
    while (cutscene().active_self()) {
        ASSERT_FALSE(hud().objectivesPopUp->active_self());
        // One fixed step at a time, so that the loop ends in the very frame the cut-scene goes
        // off; a longer run could step past it and hide a late pop-up.
        w().step(w().fixed_step);
        ASSERT_LT(++frames_with_cutscene, 60 * 10);
    }
    EXPECT_TRUE(level().footPrinters->active_self()) << "the cut-scene shows the trail";
    // The cut-scene switched itself off in this frame's routines; the
    // objective's wait, tested after it in the same pass, already saw it.
    EXPECT_TRUE(hud().objectivesPopUp->active_self());
    // Guards against a cut-scene that ends almost at once: it has to last more than 240 steps,
    // while the loop gives up at 600.
    EXPECT_GT(frames_with_cutscene, 60 * 4);
    EXPECT_EQ(hud().objectivesPopUp->get_component_in_children<eng::ui::Text>(true)->text, level().text);
}

TEST_F(Level2, OkSendsACarClosesThePopUpAndShowsThePointer) {
    skip_cutscene();
    ASSERT_TRUE(hud().objectivesPopUp->active_self());
    ok();
    EXPECT_TRUE(logged("Car Spawn Object"));
    ASSERT_EQ(spawner().spawns.size(), 1u);
    float demand = spawner().spawns[0]->get_component<game::Car>()->fuelTank->requiredFuel;
    // std::find compares floats exactly, so the car must carry one of the authored amounts
    // unchanged.
    EXPECT_NE(std::find(level().fuelLiter.begin(), level().fuelLiter.end(), demand), level().fuelLiter.end());
    EXPECT_FALSE(hud().objectivesPopUp->active_self());
    EXPECT_TRUE(hud().controls->active_self());
    EXPECT_TRUE(level().pointHud->active_self());
}

TEST_F(Level2, OkWithTheSpawnerFullStillClosesThePopUp) {
    skip_cutscene();
    // A limit of zero makes the spawner full before its first car, so OK has nothing to send.
    spawner().maxSpawns = 0;
    ok();
    EXPECT_TRUE(spawner().spawns.empty());
    EXPECT_FALSE(hud().objectivesPopUp->active_self());
    EXPECT_TRUE(hud().controls->active_self());
}

TEST_F(Level2, EveryCarGetsTheSameDemandWhenOnlyOneIsAuthored) {
    // With a single entry there is only one amount to pick, so the result does not depend on how
    // the level chooses.
    level().fuelLiter = {14.5f};
    for (int i = 0; i < 3; ++i)
        level().SpawnCars();
    ASSERT_EQ(spawner().spawns.size(), 3u);
    for (auto& car : spawner().spawns)
        EXPECT_FLOAT_EQ(car->get_component<game::Car>()->fuelTank->requiredFuel, 14.5f);
}

TEST_F(Level2, CountsRefuellingsAndCompletesAtFuelNum) {
    struct Case {
        // The target is tested after the count goes up, and reaching or passing it completes the
        // level. With 3, reports one and two leave it open and the third completes it; with 0 or
        // -2 the first report already does, at count 1, where a test for equality would never be
        // met.
        int fuelNum, reports_to_complete;
    } cases[] = {{3, 3}, {1, 1}, {0, 1}, {-2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fuelNum);
        // All cases share one level, so the flag, count and trail are put back each time; a flag
        // left over from the case before would fail the check ahead of the first report.
        hud().completed = false;
        level().count = 0;
        level().fuelNum = c.fuelNum;
        level().footPrinters->set_active(true);
        for (int i = 1; i <= c.reports_to_complete; ++i) {
            EXPECT_FALSE(hud().completed) << "before report " << i;
            level().UpdateData();
            EXPECT_FALSE(level().footPrinters->active_self()); // off at the first count, and stays off
        }
        EXPECT_TRUE(hud().completed);
        EXPECT_EQ(level().count, c.reports_to_complete);
    }
}

TEST_F(Level2, ReportsAreIgnoredWhileFuelUpdateIsOff) {
    level().fuelUpdate = false;
    // Turned on by hand so that the last check can show an ignored report leaves the trail alone
    // too.
    level().footPrinters->set_active(true);
    for (int i = 0; i < 5; ++i)
        level().UpdateData();
    EXPECT_EQ(level().count, 0);
    EXPECT_FALSE(hud().completed);
    EXPECT_TRUE(level().footPrinters->active_self());
}

TEST_F(Level2, TheThirdReportRunsTheCompletionSequenceOnce) {
    for (int i = 0; i < 4; ++i)
        level().UpdateData(); // a fourth one is not a second request
    run(3.5);
    EXPECT_TRUE(active("levelCompleted"));
    EXPECT_EQ(w().time().time_scale, 0.f);
    // The reward is added to a starting 100 exactly once; a second completion would show here as a
    // doubled reward.
    EXPECT_EQ(dm().GetCash(), 100 + game::level_rules(2).reward);
    EXPECT_EQ(dm().UnlockLevelGet(), 2);
}

TEST_F(Level2, UnsupportedAndSceneBoundOperations) {
    EXPECT_THROW(level().UiAnims(), game::NotImplemented);
    // Through a handler (a dialogue's end, a button) the error ends the handler and is logged.
    EXPECT_FALSE(eng::guarded("UpdateAnims", [&] { gm().UpdateAnims(); }));
    EXPECT_TRUE(logged_error("not implemented"));
    EXPECT_FALSE(hud().completed);

    skip_cutscene();
    level().TimeControOff(true);
    EXPECT_TRUE(logged("True"));
    // The controls return on a delay that ends between the two checks: still off after 0.25 s,
    // back by 0.35 s.
    run(0.25);
    EXPECT_FALSE(hud().controls->active_self());
    run(0.1);
    EXPECT_TRUE(hud().controls->active_self());
    // Despite the name, false is the value that hides the controls. They must be hidden here for
    // the camera check below to prove that it brings them back.
    level().DeactiveControl(false);
    EXPECT_FALSE(hud().controls->active_self());

    level().ActiveMainCamera(true);
    EXPECT_TRUE(level().refuelingCamera->active_self());
    EXPECT_TRUE(hud().controls->active_self()); // closing the market shows the controls
    level().ActiveMainCamera(false);
    EXPECT_FALSE(level().refuelingCamera->active_self());
}

TEST_F(Level2, TheWalkInTriggersOnTheWayToThePumpEachSendOneCar) {
    skip_cutscene();
    ok();
    ASSERT_EQ(spawner().spawns.size(), 1u);
    eng::GameObject& body = gm().player->game_object();
    // The body is placed at the trigger, not walked there, and the run that follows lets the
    // contact be noticed.
    body.transform.set_position(find("SpawnTrigger1")->transform.position() - glm::vec3(0, 1, 0));
    run(0.1);
    EXPECT_EQ(spawner().spawns.size(), 2u);
    EXPECT_FALSE(find("SpawnTrigger1")->active_self());
    body.transform.set_position(find("SpawnTrigger2")->transform.position() - glm::vec3(0, 0.8f, 0));
    run(0.1);
    // One car from OK and one from each trigger make three, as many as the level's authored
    // fuelNum.
    EXPECT_EQ(spawner().spawns.size(), 3u);
}

} // namespace
} // namespace refuel_test
