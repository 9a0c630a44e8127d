// The hold-to-fill refuelling and its sale, at pump 1 of the station.
#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "refuel_fixture.h"

namespace refuel_test {
namespace {

using Refuelling = StationScene;

// How the fill control is released, relative to the car's demand.
struct ReleaseCase {
    const char* name;
    float release_below; // release when this many litres are still missing; < 0: hold on
    bool ends;           // the release ends the refuelling
    float score;
};

// Each case refuels its own car for 20 litres and must end in the same sale. Only the accuracy
// score depends on where the control was let go, and the score does not alter the pay.
TEST_F(Refuelling, ReleaseCasesAndTheAutomaticEndAllSellTheDemand) {
    const ReleaseCase cases[] = {
        {"release just short of the demand", 0.2f, true, 10.f},
        {"release at demand - 0.25", 0.25f, true, 10.f},
        {"release within the threshold", 1.5f, true, 0.f},
        {"release at demand - 2.5", 2.5f, true, 0.f},
        {"hold past the demand", -1.f, true, 0.f},
    };
    // With a threshold of 2.5 the cases let go at about 19.8, 19.75, 18.5 and 17.5 litres, and the
    // last runs on to about 22.5. Pumping overshoots its target by up to a frame, so the two cases
    // named after a limit land just inside it.
    const float demand = 20.f;
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        game::Car& car = car_at_pump(demand);
        // Cash and stock carry over from one case to the next, so both are read again for every
        // car and the sale is checked as a difference.
        const int cash_before = cash();
        const float stock_before = stock();
        pick_up();
        insert(car);
        // A negative value marks the case that never lets go.
        if (c.release_below >= 0.f) {
            pump_to(demand - c.release_below);
            panel().Fill(false);
        } else {
            pump_to(1000.f); // ends by itself
            // The refuelling ends in the first frame at or past 20 + 2.5 = 22.5 litres, so the
            // allowance is about one frame's flow.
            EXPECT_NEAR(panel().currentFuel, demand + panel().threshold, 1.f / 60.f + 1e-3f);
            panel().Fill(false); // letting go afterwards changes nothing
        }
        EXPECT_EQ(panel().canFill, !c.ends);
        EXPECT_FALSE(panel().interfaceGO->active_self());
        EXPECT_EQ(panel().accuracyScore, c.score);
        // The sale: badge, nozzle home, stock, cash, barrier.
        ASSERT_TRUE(run_until([&] { return lane().barrier->transform().position().y > 4.f; }, 5.0));
        // 20 litres at 5 each and a tip of 2 make 102, even when the score is 0.
        EXPECT_EQ(cash(), cash_before + 5 * 20 + 2);
        // The stock drops by the demand and not by the fuel pumped: holding on to 22.5 litres
        // still takes 20.
        EXPECT_FLOAT_EQ(stock(), stock_before - 20.f);
        // Let the car leave before the next case.
        ASSERT_TRUE(run_until([&] { return spawner().spawns.empty(); }, 30.0)) << "the car never left";
        run_until([] { return false; }, 0.5);
    }
}

// 17 litres is 3 short of the demand, outside the threshold of 2.5, so letting go only pauses. The
// second release, at 19.9, is within 0.25 and ends it with the full score.
TEST_F(Refuelling, ReleasingTooEarlyKeepsTheRefuellingLiveAndPressingAgainContinues) {
    game::Car& car = car_at_pump(20.f);
    pick_up();
    insert(car);
    pump_to(17.f);
    panel().Fill(false);
    // Read from the panel, since pumping may have passed 17 by part of a frame.
    const float pumped = panel().currentFuel;
    EXPECT_TRUE(panel().canFill);
    EXPECT_TRUE(panel().interfaceGO->active_self());
    run_until([] { return false; }, 1.0);
    EXPECT_FLOAT_EQ(panel().currentFuel, pumped); // nothing flows while released
    pump_to(19.9f);
    EXPECT_GT(panel().currentFuel, pumped);
    panel().Fill(false);
    EXPECT_FALSE(panel().canFill);
    EXPECT_EQ(panel().accuracyScore, 10.f);
}

// The sale counts whole litres, rounded down: 12.7 pays 12 * 5 = 60 plus the tip of 2, and takes
// 12 from the stock, leaving 188.
TEST_F(Refuelling, ADemandOf12Point7Sells12Litres) {
    game::Car& car = car_at_pump(12.7f);
    pick_up();
    insert(car);
    EXPECT_EQ(panel().requiredFuelText->text, "12.7");
    EXPECT_EQ(panel().currentFuelText->text, "0.0");
    const int cash_before = cash();
    // 0.1 short of the demand, so the release ends the refuelling and starts the sale.
    pump_to(12.6f);
    panel().Fill(false);
    EXPECT_TRUE(logged("Refuling Gas"));
    EXPECT_TRUE(logged("2.Done Refilling Method Called."));
    // The badge has its texts as soon as the control is let go; the cash follows later, hence the
    // wait below.
    EXPECT_EQ(hud().earnedTotalCashText->text, "+60");
    EXPECT_EQ(hud().earnedTipText->text, "+2 tip");
    ASSERT_TRUE(run_until([&] { return cash() != cash_before; }, 5.0));
    EXPECT_EQ(cash(), cash_before + 62);
    EXPECT_FLOAT_EQ(stock(), 200.f - 12.f);
}

TEST_F(Refuelling, TheSaleRunsInStepWithTheBadge) {
    // E = 0.5 s rise, W = 1 s hold in our HUD: nozzle home and stock down after
    // E + W, cash, level report and barrier after 2E + W.
    const float E = hud().earnedAnimationSpeed, W = hud().waitInterval;
    game::Car& car = car_at_pump(16.f);
    pick_up();
    insert(car);
    pump_to(16.f);
    panel().Fill(false);
    // The release starts the sale, so both delays are measured from here, in the world's time.
    const double t0 = w().time().time;
    const int cash_before = cash();
    ASSERT_TRUE(run_until([&] { return stock() < 200.f; }, 5.0));
    // E + W is 0.5 + 1 = 1.5 s and 2E + W is 2 s; each may be off by two frames.
    EXPECT_NEAR(w().time().time - t0, E + W, 2.0 / 60.0);
    EXPECT_FALSE(nozzle().ready); // flying home
    // The stock falls one badge movement before the money arrives, so the cash must still be the
    // old amount here.
    EXPECT_EQ(cash(), cash_before);
    ASSERT_TRUE(run_until([&] { return cash() != cash_before; }, 5.0));
    EXPECT_NEAR(w().time().time - t0, 2 * E + W, 2.0 / 60.0);
    EXPECT_FALSE(car.fuelTank->game_object().active_self());
    EXPECT_FALSE(car.fuelingCamera->active_self());
    EXPECT_FALSE(car.outliner->enabled());
    EXPECT_TRUE(hud().controls->active_self());
    EXPECT_TRUE(hud().gameplay->active_self());
    EXPECT_EQ(level().count, 1);
    EXPECT_GT(lane().barrier->transform().position().y, 4.f);
    EXPECT_FALSE(nozzle().used);
}

TEST_F(Refuelling, InLevel11TheBadgeShowsZeroButTheCashStillRises) {
    game::Car& car = car_at_pump(10.f);
    pick_up();
    insert(car);
    // Set after the nozzle is in the car but before the release, which is when the badge's texts
    // are checked. The log line starting with 1 instead of 2 shows that the other branch ran.
    game::PlayerProgressManager::Instance->PlayerProgress = 11;
    const int cash_before = cash();
    pump_to(10.f);
    panel().Fill(false);
    EXPECT_TRUE(logged("1.Done Refilling Method Called."));
    EXPECT_EQ(hud().earnedTotalCashText->text, "+0");
    EXPECT_EQ(hud().earnedTipText->text, "+0 tip");
    ASSERT_TRUE(run_until([&] { return cash() != cash_before; }, 5.0));
    // 10 * 5 + 2 = 52 is paid although the badge read zero.
    EXPECT_EQ(cash(), cash_before + 52);
}

TEST_F(Refuelling, TheFillingSoundPlaysOnlyWhileFuelFlows) {
    game::Car& car = car_at_pump(20.f);
    pick_up();
    insert(car);
    EXPECT_FALSE(panel().fillingSound->enabled());
    pump_to(5.f);
    EXPECT_TRUE(panel().fillingSound->enabled());
    panel().Fill(false);
    // The sound is checked one step after the release, so it need not stop within the call itself.
    w().step(w().fixed_step);
    EXPECT_FALSE(panel().fillingSound->enabled());
}

TEST_F(Refuelling, AFreshStoreHolds200LitresAndTheGaugeFollowsEverySale) {
    EXPECT_FLOAT_EQ(lane().Fuel(), 200.f);
    EXPECT_EQ(hud().fuelAmountText->text, "200 L");
    lane().RemoveFuel(12.5f);
    EXPECT_EQ(hud().fuelAmountText->text, "187.5 L");
    // Another lane adds the fuel and the first lane reads it: 200 - 12.5 + 2.5 = 190. The lanes
    // share one stock.
    lane(1).AddFuel(2.5f);
    EXPECT_FLOAT_EQ(lane().Fuel(), 190.f);
}

} // namespace
} // namespace refuel_test

namespace refuel_test {
namespace {

TEST_F(StationScene, TheFillKeyHoldsTheFillControlWhileThePanelIsOpen) {
    eng::input::set_key("Fill", true); // held before the panel opens: nothing
    run_until([] { return false; }, 0.1);
    eng::input::set_key("Fill", false);
    run_until([] { return false; }, 0.1);
    game::Car& car = car_at_pump(20.f);
    pick_up();
    insert(car);
    eng::input::set_key("Fill", true);
    // 19.9 is within 0.25 of the demand, so letting the key go here ends the refuelling with the
    // full score.
    run_until([&] { return panel().currentFuel >= 19.9f; }, 30.0);
    EXPECT_TRUE(panel().filling);
    eng::input::set_key("Fill", false);
    // The key's release reaches the panel through the running frames, not at the call, so the
    // world must run before the checks.
    run_until([] { return false; }, 2.0 / 60.0);
    EXPECT_FALSE(panel().canFill);
    EXPECT_EQ(panel().accuracyScore, 10.f);
}

TEST_F(StationScene, HoldingFastFillsThreeTimesAsFastForTheSamePay) {
    struct Case {
        bool fast;
        float litres_per_second;
    } cases[] = {{false, 1.f}, {true, 3.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fast);
        game::Car& car = car_at_pump(25.f);
        const int cash_before = cash();
        pick_up();
        insert(car);
        eng::input::set_key("Fast", c.fast);
        eng::input::set_key("Fill", true);
        run_until([] { return false; }, 2.0);
        // Two seconds give 2 * speed litres plainly and 6 * speed with Fast held.
        EXPECT_NEAR(panel().currentFuel, 2.f * c.litres_per_second * panel().speed, 0.1f);
        // Past the demand's threshold the refuelling ends as always.
        run_until([&] { return !panel().canFill; }, 30.0);
        // Both keys are let go before the next case, or its car would meet them already held.
        eng::input::set_key("Fill", false);
        eng::input::set_key("Fast", false);
        EXPECT_EQ(panel().accuracyScore, 0.f);
        ASSERT_TRUE(run_until([&] { return cash() > cash_before; }, 5.0));
        // 25 * 5 + 2 = 127 in both cases.
        EXPECT_EQ(cash(), cash_before + 5 * 25 + 2) << "the pay does not change with the speed";
        ASSERT_TRUE(run_until([&] { return spawner().spawns.empty(); }, 30.0)) << "the car never left";
        run_until([] { return false; }, 0.5);
    }
}

// Filling a second at the plain speed, the panel's title says to hold FAST
// as well; FAST held, or the refuelling over, it reads as before.
TEST_F(StationScene, FillingSlowlyTheTitleSaysToHoldFast) {
    game::Car& car = car_at_pump(22.f);
    pick_up();
    insert(car);
    ASSERT_TRUE(panel().titleText);
    // The title before any filling is the text it must return to each time the hint goes.
    const std::string title = panel().titleText->text;
    // Both words fit the title's label, whole lines each (the rule takes three).
    for (const std::string& words : {title, panel().fastHint}) {
        // One line more than there are line breaks, each line counted as 1.3 font sizes high.
        const float lines = 1.f + static_cast<float>(std::count(words.begin(), words.end(), '\n'));
        EXPECT_LE(lines * panel().titleText->font_size * 1.3f,
                  eng::ui::rect_of(panel().titleText->game_object()).size_delta.y)
            << words;
    }
    eng::input::set_key("Fill", true);
    run_until([] { return false; }, 0.5);
    EXPECT_EQ(panel().titleText->text, title) << "not at the first press";
    // Together with the first half second this makes 1.2 s of slow filling, past the second after
    // which the hint shows.
    run_until([] { return false; }, 0.7);
    EXPECT_EQ(panel().titleText->text, panel().fastHint);
    EXPECT_NE(panel().titleText->text.find("FAST"), std::string::npos);
    eng::input::set_key("Fast", true);
    run_until([] { return false; }, 2.0 / 60.0);
    EXPECT_EQ(panel().titleText->text, title) << "FAST is in use";
    eng::input::set_key("Fast", false);
    // Longer than the hint took to appear the first time, so a hint that could come back would be
    // showing by now.
    run_until([] { return false; }, 1.5);
    EXPECT_EQ(panel().titleText->text, title) << "once used, not again in this refuelling";
    // Fill stays held, so the refuelling ends by itself past the demand, and the title must still
    // be the plain one.
    run_until([&] { return !panel().canFill; }, 30.0);
    eng::input::set_key("Fill", false);
    EXPECT_EQ(panel().titleText->text, title);
}

} // namespace
} // namespace refuel_test
