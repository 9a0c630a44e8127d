// What the HUD tells a player at the pump: the objective tracker that keeps
// the objective and its count in view after OK, and the result card after
// each refuelling.
#include <algorithm>

#include "content/station/layers.h"
#include "engine/graphics/markers.h"
#include "engine/graphics/ray.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/event_system.h"
#include "game/hud/objective_tracker.h"
#include "game/levels/cut_scene.h"
#include "game/player/fps_interactor.h"
#include "game/player/player.h"
#include "refuel_fixture.h"

namespace refuel_test {
namespace {

// Tests that need the level under way skip the cut scene, wait for the objective pop-up and press
// OK; cars, nozzle and fill panel are then worked through the inherited helpers. run_until with a
// condition that is never true simply lets the given time pass, often 0.05 s, so that the tracker,
// markers and outlines can catch up with what was just changed.
class Guidance : public StationScene {
  protected:
    // The objects the markers on screen point at.
    std::vector<eng::GameObject*> marked() {
        // Holds one entry per live marker, so comparing the whole list also catches a second
        // marker on the same object.
        std::vector<eng::GameObject*> out;
        for (const eng::MarkerView& m : eng::live_markers())
            out.push_back(m.marker->tracked());
        return out;
    }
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
        // Takes the first car in the list and spawns one only when the list is empty. A served car
        // still in the list would be picked again, so a caller has to wait until it has gone.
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
    // Cuts the goal to two cars, so the text goes from 0/2 through 1/2 to 2/2 and the second car
    // wins the level. Left alone the goal is 100, as the collapse test shows.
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

    // Kept only to compare addresses; the car may be destroyed before the wait below ends, so it
    // must not be dereferenced.
    const eng::GameObject* served = spawner().spawns.front().get();
    refuel_next_car();
    ASSERT_TRUE(run_until([&] { return level().count == 1 && tracker().shown(); }, 10.0));
    run_until([] { return false; }, 0.05);
    EXPECT_EQ(tracker().progressText->text, "Cars 1/2");
    // The level sends the next car itself once the first is served.
    ASSERT_TRUE(run_until(
        [&] {
            // refuel_next_car takes the front of the list, so the served car has to be out of it
            // first. An empty list also ends the wait, and the helper then spawns a car itself.
            return std::none_of(spawner().spawns.begin(), spawner().spawns.end(),
                                [&](const eng::Ref<eng::GameObject>& s) { return s.get() == served; });
        },
        30.0))
        << "the car never left";

    refuel_next_car();
    // completed turns true some seconds before the result panel opens, and the tracker has to stay
    // up in between.
    ASSERT_TRUE(run_until([&] { return hud().completed; }, 10.0));
    run_until([] { return false; }, 0.05);
    ASSERT_TRUE(tracker().shown()) << "the winning count shows until the result";
    EXPECT_EQ(tracker().progressText->text, "Cars 2/2");
    ASSERT_TRUE(run_until([&] { return hud().levelCompleted->active_self(); }, 10.0));
    run_until([] { return false; }, 0.05);
    EXPECT_FALSE(tracker().shown()) << "the result takes over once its panel opens";
}

TEST_F(Guidance, APressOnTheTrackerCollapsesItToTheCountAndOpensItAgain) {
    confirm_objective();
    eng::ui::Button* panel_button = tracker().panel->get_component<eng::ui::Button>();
    ASSERT_TRUE(panel_button);
    // Two presses on the same button: the first collapses, the second opens. Only the objective
    // text goes away; the count reads the same both times.
    for (bool collapsed : {true, false}) {
        ASSERT_EQ(eng::ui::click(*panel_button), "");
        run_until([] { return false; }, 0.05);
        EXPECT_EQ(tracker().collapsed, collapsed);
        EXPECT_EQ(tracker().objectiveText->game_object().active_self(), !collapsed);
        EXPECT_EQ(tracker().progressText->text, "Cars 0/100");
    }
}

TEST_F(Guidance, MarkersLeadFromTheNozzleToTheWaitingCarsFuelCap) {
    // None round the opening objective: it is read alone.
    level().startCutscene->get_component<game::CutScene>()->Skip();
    ASSERT_TRUE(run_until([&] { return hud().objectivesPopUp->active_self(); }, 2.0));
    level().pointHud->set_active(true); // as a level may show its first marker early
    EXPECT_EQ(marked(), std::vector<eng::GameObject*>{}) << "a marker shows round the objective popup";
    ASSERT_EQ(eng::ui::click(*level().ok), "");
    run_until([] { return false; }, 0.05);
    game::Car& car = *spawner().spawns.front()->get_component<game::Car>();
    using Marked = std::vector<eng::GameObject*>;
    EXPECT_EQ(marked(), Marked{&nozzle().game_object()}) << "the level's own pointer to the nozzle";
    ASSERT_TRUE(run_until([&] { return at_barrier(car); }, 40.0));
    run_until([] { return false; }, 0.05);
    EXPECT_EQ(marked(), Marked{&nozzle().game_object()}) << "one marker on the nozzle, not two";
    EXPECT_FALSE(car.outliner->enabled()) << "E does nothing on the car yet: no outline";

    pick_up();
    run_until([] { return false; }, 0.05);
    EXPECT_EQ(marked(), Marked{&car.fuelTank->game_object()}) << "the nozzle in hand: on to the cap";
    EXPECT_TRUE(car.outliner->enabled()) << "now E on the car fills it";
    // Only the focused thing is outlined while something else is focused: the
    // holster (the nozzle's own "E  Hang up nozzle") leaves the car unlined.
    game::FPSInteractor& in = *game::Player::Instance->interactor;
    // With detection off the interactor leaves currentInteractable to the test, which sets it by
    // hand for each case below.
    in.SetDetectionActive(false);
    struct Focus {
        game::IInteractable* on;
        bool car_outlined;
    };
    // The car is outlined when its own tank or nothing has the focus, and loses the outline when
    // the nozzle has it.
    for (const Focus& f : {Focus{&nozzle(), false}, Focus{car.fuelTank.get(), true}, Focus{nullptr, true}}) {
        SCOPED_TRACE(f.on ? f.on->displayName : std::string("nothing"));
        in.currentInteractable = f.on;
        run_until([] { return false; }, 0.05);
        EXPECT_EQ(car.outliner->enabled(), f.car_outlined);
    }
    in.SetDetectionActive(true);

    insert(car);
    run_until([] { return false; }, 0.05);
    EXPECT_EQ(marked(), Marked{}) << "nothing while refuelling";
    EXPECT_FALSE(car.outliner->enabled());
    pump_to(car.fuelTank->requiredFuel);
    panel().Fill(false);
    // The nozzle has to be out of use and ready first; only then does the empty list below show
    // that markers are gone for want of a car, and not because a refuelling is still going on.
    ASSERT_TRUE(run_until([&] { return !nozzle().used && nozzle().ready; }, 5.0));
    run_until([] { return false; }, 0.05);
    EXPECT_EQ(marked(), Marked{}) << "no car waiting";
}

// The nozzle's marker sits on the nozzle itself: the dot on the marked point
// focuses it, from wherever the player looks at it.
TEST_F(Guidance, TheNozzlesMarkedPointIsOnTheNozzle) {
    confirm_objective();
    const eng::ScreenMarker& marker = *level().pointHud->get_component<eng::ScreenMarker>();
    const glm::vec3 at = eng::marked_point(marker);
    auto& physics = w().service<eng::PhysicsWorld>();
    for (const glm::vec3 from :
         {glm::vec3(-4.f, 1.9f, -1.6f), glm::vec3(-1.f, 1.9f, -3.f), glm::vec3(1.f, 1.5f, -2.f)}) {
        SCOPED_TRACE(testing::Message() << from.x << ", " << from.y << ", " << from.z);
        // Each ray runs from an eye position towards the marked point, and what it hits on the
        // interaction layers within 10 units has to be the nozzle, so something in front of it
        // fails the check as well.
        eng::Ray ray{from, glm::normalize(at - from)};
        auto hit = physics.raycast(ray, 10.f, content::layers::kInteractionMask);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->game_object, &nozzle().game_object());
    }
}

TEST_F(Guidance, UsingNothingSaysSo) {
    confirm_objective();
    game::FPSInteractor& interactor = *game::Player::Instance->interactor;
    // Both lines are needed: reset drops what is in focus now, and detect keeps later frames from
    // finding something again.
    interactor.detect = false; // nothing comes into focus
    interactor.currentInteractable.reset();
    ASSERT_EQ(eng::ui::click(*hud().interactButton->get_component<eng::ui::Button>()), "");
    EXPECT_TRUE(hud().messageBox->active_self());
    EXPECT_EQ(hud().messageText->text, "Nothing to use here: put the dot on what you want to use.");
}

TEST_F(Guidance, TheRatingPopupDimsTheResultAndLeavesTheRewardInView) {
    complete_level(); // level 2 asks for a rating
    ASSERT_TRUE(run_until([&] { return hud().rateUsPopUp->active_self(); }, 5.0));
    run_until([] { return false; }, 0.6); // the popups' bounce on real time
    ASSERT_TRUE(hud().levelCompleted->active_self());
    eng::GameObject* dimmer = hud().rateUsPopUp->find("Dimmer");
    ASSERT_TRUE(dimmer);
    EXPECT_EQ(&hud().rateUsPopUp->children().front()->transform, &dimmer->transform) << "behind the popup";
    const eng::ui::Rect reward = eng::ui::rect_of(hud().level_Complete_Cash->game_object()).screen_rect();
    const eng::ui::Rect popup = eng::ui::rect_of(*hud().rateUsPopUp).screen_rect();
    const eng::ui::Rect overlap = reward.intersect(popup);
    // Two rectangles are apart as soon as their overlap has no width or no height, so edges that
    // only touch pass.
    EXPECT_TRUE(overlap.w <= 0.f || overlap.h <= 0.f)
        << "the reward is not under the popup: " << reward.y << "+" << reward.h << " vs " << popup.y << "+"
        << popup.h;
}

TEST_F(Guidance, TheResultStaysUpAMomentAfterTheReleaseWithLitresAccuracyAndPay) {
    game::Car& car = car_at_pump(12.f);
    pick_up();
    insert(car);
    // Stops 0.1 L short of the 12 L asked for, which still has to count as full accuracy and bring
    // the tip.
    pump_to(11.9f);
    panel().Fill(false);
    ASSERT_FALSE(panel().interfaceGO->active_self()) << "the live panel closes as before";
    ASSERT_TRUE(panel().resultGO->active_self());
    EXPECT_EQ(panel().resultText->text, "Filled 11.9 L of 12.0 L\nAccuracy 10 / 10\nPaid +60  (+2 tip)");
    // The two waits add up to 0.1 s past resultShowTime, so the card has to go within 0.1 s either
    // side of that time, whatever its value is.
    run_until([] { return false; }, panel().resultShowTime - 0.1);
    EXPECT_TRUE(panel().resultGO->active_self()) << "long enough to read";
    run_until([] { return false; }, 0.2);
    EXPECT_FALSE(panel().resultGO->active_self());
}

TEST_F(Guidance, ANewRefuellingTakesThePlaceOfTheLastResult) {
    game::Car& car = car_at_pump(10.f);
    pick_up();
    // The card of an earlier refuelling is still up when the nozzle goes in.
    panel().resultGO->set_active(true);
    // The card was switched on by hand, so no earlier refuelling is needed; it has to make way for
    // the live panel as the nozzle goes in, so that the two never show together here.
    insert(car);
    EXPECT_FALSE(panel().resultGO->active_self());
    EXPECT_TRUE(panel().interfaceGO->active_self());
}

} // namespace
} // namespace refuel_test
