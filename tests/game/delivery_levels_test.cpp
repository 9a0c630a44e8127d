// The scenarios of levels 1, 3 and 6: the restocking start, level 1's stages,
// the restocking completion, and the timed multi-lane level.
#include <functional>
#include <set>

#include "delivery_fixture.h"
#include "engine/path/path_mover.h"
#include "engine/path/waypoint_path.h"
#include "engine/tween/tween_animation.h"
#include "game/actors/car.h"
#include "game/actors/car_spawner.h"
#include "game/core/number_text.h"
#include "game/equipment/car_tank.h"
#include "game/equipment/pc.h"
#include "game/gameplay/time_script.h"
#include "game/levels/level_01_fuel_purchase.h"
#include "game/levels/level_03_restocking.h"
#include "game/levels/level_06_timed_refuelling.h"
#include "game/levels/scenario_steps.h"

namespace {

using delivery_test::DeliveryWorld;

// ---- the restocking start of levels 1 and 3 ---------------------------------------

struct StockCase {
    // One row of the table: the level to start, the litres stored before it starts, and the litres
    // expected once it has.
    int level;
    float stock;
    float expected;
};

class RestockStart : public DeliveryWorld, public testing::WithParamInterface<StockCase> {};

// The limit itself is excluded: 70 stays 70, while 70.5 becomes 10.5 and 200 becomes 140. Both
// levels go through the same checks, so their starts have to stay in step.
TEST_P(RestockStart, AStockAbove70LosesSixtyLitres) {
    const StockCase c = GetParam();
    level_number = c.level;
    // Must come before build(), because the level takes its sixty litres while it starts, and
    // build() already runs the first frames.
    set_stock(c.stock);
    // The two level classes name this method differently, so each branch stores its own call. The
    // captured reference is bound to the component itself, which lives on after the branch and the
    // build callback have ended.
    std::function<void()> show_objective;
    build([&](eng::GameObject& obj) {
        auto& start = eng::create_object("start", &obj);
        // Away from the origin on purpose of the check below: a player who was never moved to the
        // start would not match.
        start.transform.set_position({4, 0, 2});
        if (c.level == 1) {
            auto& l = obj.add_component<game::Level_12>();
            l.playerPosition = &start;
            l.ok = objective_ok;
            l.Primary_objective_Level = "buy fuel";
            show_objective = [&l] { l.enablePrimary_Objective(); };
        } else {
            auto& l = obj.add_component<game::Refuel_Level>();
            l.playerPosition = &start;
            l.ok = objective_ok;
            l.objective_Level = "buy fuel";
            show_objective = [&l] { l.enableObjective(); };
        }
    });
    frames(1);
    EXPECT_FLOAT_EQ(stock(), c.expected);
    EXPECT_FALSE(ui->controls->active_self());
    EXPECT_EQ(player->transform().position(), glm::vec3(4, 0, 2));
    // The gauge is checked just for the rows where litres were taken. In the 70 litre rows the
    // level changes nothing, so this test makes no demand on the gauge text.
    if (c.expected != c.stock) {
        EXPECT_EQ(ui->fuelAmountText->text, game::float_text(c.expected) + " L");
    }
    // The objective words the stock the gauge shows.
    show_objective();
    // float_text formats both the expected gauge and the expected objective, so 10.5 has to read
    // the same in the two places.
    EXPECT_EQ(objective_text->text,
              "The storage is down to " + game::float_text(c.expected) + " L of 200 L: buy fuel");
}

// The rows sit on both sides of the limit, 70 and 70.5, for each level; the 200 litre row covers a
// full storage.
INSTANTIATE_TEST_SUITE_P(Levels1And3, RestockStart,
                         testing::Values(StockCase{1, 70.f, 70.f}, StockCase{1, 70.5f, 10.5f},
                                         StockCase{3, 70.f, 70.f}, StockCase{3, 70.5f, 10.5f},
                                         StockCase{3, 200.f, 140.f}));

// ---- level 1 ---------------------------------------------------------------------

class LevelOne : public DeliveryWorld {
  protected:
    // The flags choose the stage the level starts in: delivery_boy the computer, secondary the
    // tanker, third the fill button. With all of them false, no stage is open and OK has nothing
    // to do.
    void build_level(bool delivery_boy, bool secondary = false, bool third = false) {
        level_number = 1;
        build([&](eng::GameObject& obj) {
            l = &obj.add_component<game::Level_12>();
            l->playerPosition = &eng::create_object("start", &obj);
            l->ok = objective_ok;
            l->Primary_objective_Level = "Buy fuel at the office computer";
            l->Third_objective_Level = "Press the fill button";
            l->Primary_footPrinters = &eng::create_object("toComputer", &obj);
            l->Secondary_footPrinters = &eng::create_object("toTanker", &obj);
            l->ThirdFootprints = &eng::create_object("toButton", &obj);
            // Switched off by hand, so a trail found active later was turned on by the level.
            for (auto& t : {l->Primary_footPrinters, l->Secondary_footPrinters, l->ThirdFootprints})
                t->set_active(false);
            // Created without a parent, so activating the level object does not switch the
            // computer on. The tests can therefore tell that the OK listener did it.
            l->pc = &eng::create_object("PC");
            l->pc->add_component<game::PC>();
            l->pc->set_active(false);
            l->gas = station;
            l->Push_Button = &eng::create_object("PushButton");
            l->Push_Button->set_active(false);
            l->DeliveryBoy_IsOnLeave = delivery_boy;
            l->Secondary_Task = secondary;
            l->Third_Task = third;
            for (int i = 0; i < 2; ++i) {
                auto& b = eng::create_object("Deal" + std::to_string(i));
                auto& anim = b.add_component<eng::tween::TweenAnimation>();
                // With autoplay off, is_playing() can become true only through an explicit start,
                // which the UiAnims test relies on.
                anim.autoplay = false;
                l->dealsBut.push_back(&b.add_component<eng::ui::Button>());
            }
            l->nonUsed = {&eng::create_object("Goods").add_component<eng::ui::Button>()};
        });
    }
    game::Level_12* l = nullptr;
};

// The push button is not a child of the level object, so its going off with the level shows that
// the level's own deactivation code switches it.
TEST_F(LevelOne, ActivationShowsTheFillButtonAndTheTrailToTheComputer) {
    build_level(true);
    EXPECT_EQ(game::Level_12::Instance.get(), l);
    EXPECT_TRUE(l->Push_Button->active_self());
    EXPECT_TRUE(l->Primary_footPrinters->active_self());
    level->set_active(false);
    EXPECT_FALSE(l->Push_Button->active_self());
}

// The listener depends on the flag the level started with, not on the current one: OK clears
// DeliveryBoy_IsOnLeave, yet a later OK in the third stage opens the computer again. Nothing was
// stored beforehand, so the objective reads 200 - 60 = 140 litres.
TEST_F(LevelOne, TheComputerListenerOpensTheComputerForTheWholeLevel) {
    build_level(true);
    frames(1);
    l->enablePrimary_Objective();
    EXPECT_TRUE(l->Primary_Task);
    EXPECT_EQ(objective_text->text, "The storage is down to 140 L of 200 L: Buy fuel at the office computer");
    objective_ok->on_click.invoke();
    EXPECT_FALSE(ui->objectivesPopUp->active_self());
    EXPECT_TRUE(ui->controls->active_self());
    EXPECT_TRUE(l->pc->active_self());
    // The first OK uses up the start flag, so the later click cannot depend on it.
    EXPECT_FALSE(l->DeliveryBoy_IsOnLeave);
    // The third stage's OK still runs the computer listener.
    l->pc->set_active(false);
    l->enableThird_Objective();
    objective_ok->on_click.invoke();
    EXPECT_TRUE(l->pc->active_self());
}

TEST_F(LevelOne, UiAnimsPlaysTheDealTweensAndSwitchesTheOtherButtonsOff) {
    build_level(true);
    l->UiAnims();
    for (auto& b : l->dealsBut)
        EXPECT_TRUE(b->get_component<eng::tween::TweenAnimation>()->is_playing());
    EXPECT_FALSE(l->nonUsed[0]->interactable);
}

// UpdateData() completes the level only while Third_Task is set. The early report is ignored, the
// next one completes and clears the flag, and the one after that finds the flag cleared and must
// not start a second sequence.
TEST_F(LevelOne, CompletesOnceOnTheFirstReportOfTheThirdStage) {
    build_level(true);
    l->UpdateData(); // an early press of the fill button
    EXPECT_FALSE(ui->completed);
    l->Secondary_Task = true;
    // Both are turned on first, so that the checks below show enableThird_Objective() closing the
    // supply view.
    station->supplyCamera->set_active(true);
    station->fillingUI->set_active(true);
    l->enableThird_Objective();
    EXPECT_FALSE(l->Secondary_Task);
    EXPECT_TRUE(l->Third_Task);
    EXPECT_FALSE(station->supplyCamera->active_self());
    EXPECT_FALSE(station->fillingUI->active_self());
    EXPECT_EQ(objective_text->text, "Press the fill button");

    // Taken just before the completing report, so the count below covers this report and the
    // repeated one, and nothing logged earlier.
    const uint64_t seq = eng::log::last_seq();
    l->UpdateData();
    EXPECT_TRUE(ui->completed);
    EXPECT_FALSE(l->Third_Task);
    l->UpdateData();
    // Lets the completion sequence run long enough for its panel to appear; the flag `completed`
    // is already set at once, the panel comes later.
    seconds(4.0);
    int sequences = 0;
    for (auto& line : eng::log::since(seq))
        if (line.text == "Level completed started: waitForCompletion") ++sequences;
    EXPECT_EQ(sequences, 1);
    EXPECT_TRUE(ui->levelCompleted->active_self());
}

// The button path does two things in one call: it adds the litres waiting in the station to the
// stock, 10 + 90 = 100, and reports to the level, which completes because its third stage is open.
TEST_F(LevelOne, PushUpdateAddsThePendingDeliveryAndReports) {
    build_level(true);
    gm->currentLevel = l;
    set_stock(10.f);
    station->c_amouunt = 90.f;
    l->Third_Task = true;
    l->PushUpdateOFLevel12();
    EXPECT_EQ(stock(), 100.f);
    EXPECT_TRUE(ui->completed);
}

TEST_F(LevelOne, WithNoStartFlagOkDoesNothingAndTheIdleIndicatorIsHidden) {
    build_level(false);
    EXPECT_FALSE(store->supplyNotInProgress->active_self());
    frames(1);
    // Opened by hand, because no stage does it here; a popup still open after the click proves
    // that OK has no effect.
    ui->objectivesPopUp->set_active(true);
    objective_ok->on_click.invoke();
    EXPECT_TRUE(ui->objectivesPopUp->active_self());
    EXPECT_FALSE(ui->controls->active_self());
}

// Started in the tanker stage (false) or the fill-button stage (true).
class LevelOneLaterStart : public LevelOne, public testing::WithParamInterface<bool> {};

// Exactly one of the two later flags is set per run, so just one trail may appear. The supply
// indicators are first put in the opposite state, so the click has to change both.
TEST_P(LevelOneLaterStart, OkShowsTheIdleSupplyDisablesTheComputerAndShowsTheStageTrail) {
    const bool third = GetParam();
    build_level(false, !third, third);
    frames(1);
    store->supplyInProgressGO->set_active(true);
    store->supplyNotInProgress->set_active(false);
    objective_ok->on_click.invoke();
    EXPECT_FALSE(store->supplyInProgressGO->active_self());
    EXPECT_TRUE(store->supplyNotInProgress->active_self());
    // The component is disabled, not the object, so the computer may stay visible without working.
    EXPECT_FALSE(l->pc->get_component<game::PC>()->enabled());
    EXPECT_TRUE(ui->controls->active_self());
    EXPECT_EQ(l->Secondary_footPrinters->active_self(), !third);
    EXPECT_EQ(l->ThirdFootprints->active_self(), third);
}

INSTANTIATE_TEST_SUITE_P(Stages, LevelOneLaterStart, testing::Bool());

// ---- level 3 ---------------------------------------------------------------------

class LevelThree : public DeliveryWorld {
  protected:
    // `refille` is a parameter because the completing report depends on it; the other tests of
    // this level pass true.
    void build_level(bool refille) {
        build([&](eng::GameObject& obj) {
            l = &obj.add_component<game::Refuel_Level>();
            l->playerPosition = &eng::create_object("start", &obj);
            l->ok = objective_ok;
            l->objective_Level = "Restock the station";
            l->refille = refille;
            l->mainCutscene = &eng::create_object("Cutscene", &obj);
            l->mainCutscene->set_active(false);
            // Camera, trail and computer are created outside the level object and switched off, so
            // starting the level does not bring them up on its own.
            l->mainCameraRefueling = &eng::create_object("DeliveryCamera");
            l->mainCameraRefueling->set_active(false);
            l->footPrinters = &eng::create_object("trail");
            l->footPrinters->set_active(false);
            l->pc = &eng::create_object("PC");
            l->pc->set_active(false);
        });
        frames(1);
    }
    game::Refuel_Level* l = nullptr;
};

// Follows the level in playing order: the cutscene runs from the start, the objective opens when
// asked for, and OK gives back the controls together with the trail and the computer.
TEST_F(LevelThree, OpeningObjectiveOkAndTheDeliveryCamera) {
    build_level(true);
    EXPECT_TRUE(l->mainCutscene->active_self());
    l->enableObjective();
    EXPECT_EQ(objective_text->text, "The storage is down to 140 L of 200 L: Restock the station");
    EXPECT_TRUE(ui->objectivesPopUp->active_self());
    objective_ok->on_click.invoke();
    EXPECT_TRUE(l->footPrinters->active_self());
    EXPECT_TRUE(l->pc->active_self());
    EXPECT_TRUE(ui->controls->active_self());

    // The market is opened first, so that the check can show ActiveMainCamera(true) closing it as
    // it switches to the delivery camera.
    ui->OpenMarket();
    l->ActiveMainCamera(true);
    EXPECT_FALSE(ui->marketGO->active_self());
    EXPECT_TRUE(l->mainCameraRefueling->active_self());
}

class LevelThreeRefille : public LevelThree, public testing::WithParamInterface<bool> {};

// With the flag off, the same report leaves the level running, so `completed` has to equal the
// parameter in both runs.
TEST_P(LevelThreeRefille, TheFirstReportCompletesOnlyWhenRefilleIsSet) {
    build_level(GetParam());
    l->UpdateData();
    EXPECT_EQ(ui->completed, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Flag, LevelThreeRefille, testing::Bool());

// Despite the method's name, true turns the controls on. They are still off after 0.25 seconds and
// on after 0.35, which brackets the delay of 0.3.
TEST_F(LevelThree, DelayedControlsSwitchWaitsThreeTenths) {
    build_level(true);
    l->TimeControOff(true);
    seconds(0.25);
    EXPECT_FALSE(ui->controls->active_self());
    seconds(0.1);
    EXPECT_TRUE(ui->controls->active_self());
}

// ---- level 6 ---------------------------------------------------------------------

class LevelSix : public DeliveryWorld {
  protected:
    // Static, so that its address can serve as a spawner template that builds a new car under the
    // given parent. Speed 0 keeps the cars from driving off, so they are still there to be
    // counted.
    static eng::GameObject& car_template(eng::GameObject* parent) {
        auto& car_obj = eng::create_object("Car", parent);
        auto& car = car_obj.add_component<game::Car>();
        car.pathMover = &car_obj.add_component<eng::path::PathMover>();
        car.speed = 0.f;
        auto& cap = eng::create_object("Cap", &car_obj);
        car.fuelTank = &cap.add_component<game::CarTank>();
        cap.set_active(false);
        return car_obj;
    }

    // Builds one lane per entry of `spawnings`, and the entry is the number of cars that lane
    // should get. Spawners and paths are pushed in the same loop, so index i means the same lane
    // in both lists.
    void build_level(std::vector<int> spawnings, int totalFuellers = 2) {
        level_number = 6;
        build([&](eng::GameObject& obj) {
            l = &obj.add_component<game::MultipleFuel>();
            l->playerPosition = &eng::create_object("start", &obj);
            l->ok = objective_ok;
            l->objective = "Refuel every car in time";
            l->timedFuel = true;
            l->totalFuellers = totalFuellers;
            l->spawnings = spawnings;
            for (size_t i = 0; i < spawnings.size(); ++i) {
                auto& lane = eng::create_object("Lane" + std::to_string(i));
                auto& spawner = lane.add_component<game::CarSpawner>();
                spawner.maxSpawns = 100;
                spawner.carTemplates = {&LevelSix::car_template};
                l->carSpawner.push_back(&spawner);
                auto& path =
                    eng::create_object("Path" + std::to_string(i)).add_component<eng::path::WaypointPath>();
                path.points = {{0, 0, float(i)}, {10, 0, float(i)}};
                l->pathManager.push_back(&path);
            }
            timer = &obj.add_component<game::TimeScript>();
            timer->timeRemaining = 30.f;
            // Off until OK is pressed; otherwise the thirty seconds would already run while the
            // objective is being read.
            timer->set_enabled(false);
        });
        frames(1);
    }
    // Skips empty entries, so the size of the result is also the number of cars present in the
    // lane.
    std::vector<float> demands(size_t lane) {
        std::vector<float> out;
        for (auto& car : l->carSpawner[lane]->spawns)
            if (car) out.push_back(car->get_component<game::Car>()->fuelTank->requiredFuel);
        return out;
    }
    game::MultipleFuel* l = nullptr;
    game::TimeScript* timer = nullptr;
};

// The paths are compared per index, because each spawner must get the path of its own lane. With
// {3, 0, 2}, the lane in the middle gets a path and no cars.
TEST_F(LevelSix, ObjectiveFirstThenOkStartsTheTimerAndEveryLane) {
    build_level({3, 0, 2});
    EXPECT_TRUE(ui->objectivesPopUp->active_self());
    EXPECT_EQ(objective_text->text, "Refuel every car in time");
    EXPECT_FALSE(ui->controls->active_self());
    EXPECT_FALSE(timer->enabled());

    objective_ok->on_click.invoke();
    EXPECT_FALSE(ui->objectivesPopUp->active_self());
    EXPECT_TRUE(ui->controls->active_self());
    EXPECT_TRUE(timer->enabled());
    EXPECT_TRUE(timer->timerIsRunning);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(l->carSpawner[i]->pathManager.get(), l->pathManager[i].get());
    EXPECT_EQ(demands(0).size(), 3u);
    EXPECT_EQ(demands(1).size(), 0u); // its path is set, but no car
    EXPECT_EQ(demands(2).size(), 2u);
}

// Both ends are included, so 22 - 15 + 1 = 8 different values are possible. The lane asks for many
// cars so that all of them have a chance to turn up.
TEST_F(LevelSix, DemandsAreWholeLitresFrom15To22) {
    build_level({300});
    objective_ok->on_click.invoke();
    std::set<float> seen;
    for (float d : demands(0)) {
        EXPECT_EQ(d, std::floor(d));
        EXPECT_GE(d, 15.f);
        EXPECT_LE(d, 22.f);
        seen.insert(d);
    }
    EXPECT_EQ(seen.size(), 8u); // every value from 15 to 22 came up
}

// The second number is the first plus one, so a level with 0 fuellers completes on its first
// report.
struct ReportCase {
    int totalFuellers;
    int completing_report;
};

class LevelSixReports : public LevelSix, public testing::WithParamInterface<ReportCase> {};

// The count must pass totalFuellers, not just reach it. With 2, reports 1 and 2 leave the level
// open and report 3 completes it; with 0, the loop does not run at all.
TEST_P(LevelSixReports, CompletesOnReportTotalFuellersPlusOne) {
    const ReportCase c = GetParam();
    build_level({1}, c.totalFuellers);
    for (int report = 1; report < c.completing_report; ++report) {
        l->UpdateData();
        EXPECT_FALSE(ui->completed) << "report " << report;
    }
    l->UpdateData();
    EXPECT_TRUE(ui->completed);
}

INSTANTIATE_TEST_SUITE_P(Counts, LevelSixReports, testing::Values(ReportCase{0, 1}, ReportCase{2, 3}));

// With totalFuellers at 0, a single counted report would complete the level, so the switched-off
// flag alone must be what prevents it.
TEST_F(LevelSix, ReportsAreNotCountedWhileTimedFuelIsOff) {
    build_level({1}, 0);
    l->timedFuel = false;
    l->UpdateData();
    EXPECT_FALSE(ui->completed);
    EXPECT_EQ(l->fuellerCount, 0);
}

TEST_F(LevelSix, RunningOutOfTimeFailsTheLevel) {
    build_level({1});
    objective_ok->on_click.invoke();
    // The timer holds 30 seconds; the first half second is slack for it to run out, and the other
    // 3.4 leave time for the failure panel to open and the game to pause.
    seconds(30.5 + 3.4);
    EXPECT_TRUE(ui->FailedLevel->active_self());
    EXPECT_EQ(eng::time().time_scale, 0.f);
}

TEST_F(LevelSix, UiAnimsIsNotSupported) {
    build_level({1});
    EXPECT_THROW(l->UiAnims(), game::NotImplemented);
}

} // namespace
