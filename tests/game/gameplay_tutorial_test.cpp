// The first-play tutorial: step counting over texts and controls, the
// hooks that advance it once each, the 25-litre demand, and its completion.
#include <gtest/gtest.h>

#include "core_test_support.h"
#include "engine/graphics/camera.h"
#include "engine/physics/collider.h"
#include "game/actors/car.h"
#include "game/equipment/car_tank.h"
#include "game/equipment/fuel_nozzle.h"
#include "game/gameplay/tutorial_manager.h"
#include "game/hud/hud_hooks.h"
#include "game/player/fps_interactor.h"

namespace {

// Three texts, two controls and an interaction driver, as the edge case has it.
class Tutorial : public game_test::Fresh {
  protected:
    void SetUp() override {
        Fresh::SetUp();
        game::HudHooks::AsynchronousLoad = nullptr; // no loading screen: the scene loads at once
        // Registering does not load the scene. It gives the completion test a scene 3 to arrive
        // at, holding one marker object.
        w().register_scene(3, "Levels", [](eng::Scene& s) { s.create("LevelsMarker"); });
        eng::GameObject& player = eng::create_object("Player");
        interactor = &player.add_component<game::FPSInteractor>();
        obj = &eng::create_object("Tutorial");
        // Activation performs the first tutorial step, so the object must stay off until its
        // texts, controls and interactor are all assigned.
        obj->set_active(false);
        tutorial = &obj->add_component<game::TutorialManager>();
        for (int i = 0; i < 3; ++i) {
            texts.push_back(&eng::create_object("Text" + std::to_string(i)));
            // Texts start hidden, while the controls below and the interactor are left on. A text
            // that shows, or a second control and interaction that are off after activation, is
            // therefore the tutorial's doing.
            texts.back()->set_active(false);
            tutorial->textObject.emplace_back(texts.back());
        }
        for (int i = 0; i < 2; ++i) {
            controls.push_back(&eng::create_object("Control" + std::to_string(i)));
            tutorial->controlObject.emplace_back(controls.back());
        }
        tutorial->pSInteractor = interactor;
    }
    // Returns the index of the visible text, or -2 if none or several are visible. A match with an
    // expected index thus also proves that the previous text was hidden.
    int shown_text() {
        int shown = -1, count = 0;
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i]->active_self()) {
                shown = static_cast<int>(i);
                ++count;
            }
        return count == 1 ? shown : -2;
    }

    game::FPSInteractor* interactor = nullptr;
    eng::GameObject* obj = nullptr;
    game::TutorialManager* tutorial = nullptr;
    std::vector<eng::GameObject*> texts, controls;
};

TEST_F(Tutorial, StepsRevealTextsAndControlsAndThenTheInteraction) {
    EXPECT_FALSE(game::TutorialManager::running());
    obj->set_active(true);
    EXPECT_EQ(game::TutorialManager::running(), tutorial);
    // count is the number of steps taken so far, and the visible text is count - 1, held at the
    // last index: count 3 shows text 2, and so does count 4. The second control and the
    // interaction come on together at count 2 and stay on.
    const struct {
        int count, text;
        bool control1, interaction;
    } steps[] = {
        {1, 0, false, false}, // activation: text 0, control 0
        {2, 1, true, true},   // the car is seen
        {3, 2, true, true},   // the nozzle is focused
        {4, 2, true, true},   // past the last text: it stays
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        // The first row checks what activation alone did; each later row takes one more step.
        if (i > 0) tutorial->TutrialUpdate();
        EXPECT_EQ(tutorial->count, steps[i].count);
        EXPECT_EQ(shown_text(), steps[i].text);
        EXPECT_TRUE(controls[0]->active_self());
        EXPECT_EQ(controls[1]->active_self(), steps[i].control1);
        EXPECT_EQ(interactor->enabled(), steps[i].interaction);
    }
}

TEST_F(Tutorial, NozzleFocusAndPickUpAdvanceOnceEach) {
    obj->set_active(true);
    eng::GameObject& pump = eng::create_object("Nozzle");
    auto& nozzle = pump.add_component<game::FuelNozzle>();
    nozzle.nozzle = &eng::create_object("Model", &pump);
    nozzle.nozzleInHand = &eng::create_object("InHand", &pump);
    // Activation has already counted one step, so the checks measure the increase from here.
    const int start = tutorial->count;
    nozzle.OnFocus();
    nozzle.OnFocus();
    EXPECT_EQ(tutorial->count, start + 1) << "the first focus only";
    nozzle.OnNozzleUsed();
    nozzle.OnNozzleUsed();
    EXPECT_EQ(tutorial->count, start + 2) << "the first pick-up only";
    EXPECT_TRUE(tutorial->pushNozel);
}

TEST_F(Tutorial, CarSightingFiresOnceAndTheCapAsksFor25Litres) {
    obj->set_active(true);
    eng::GameObject& eye = eng::create_object("Eye", nullptr);
    eye.tag = "MainCamera";
    auto& cam = eye.add_component<eng::Camera>();
    auto& spotter = eye.add_component<game::playerTutrialIntract>();
    spotter.mainCamera = &cam;
    eng::GameObject& car = eng::create_object("Car");
    // The eye keeps its default position, which puts the car five units along z from it. The box
    // collider below gives the view something to hit.
    car.transform.set_position({0.f, 0.f, 5.f});
    car.add_component<game::Car>();
    auto& body = car.add_component<eng::BoxCollider>(glm::vec3{2.f, 2.f, 2.f});
    auto& cap = eng::create_object("Cap", &car).add_component<game::CarTank>();
    // Any amount other than 25 would do: it shows that the sighting replaces the demand.
    cap.requiredFuel = 12.7f;
    const int start = tutorial->count;
    w().run_frames(5);
    EXPECT_EQ(tutorial->count, start + 1);
    // A sighting switches off both the collider that was hit and the spotter itself, which ends
    // the search.
    EXPECT_FALSE(body.enabled());
    EXPECT_FALSE(spotter.enabled());
    EXPECT_FLOAT_EQ(cap.requiredFuel, 25.f);
    // Both are switched on again so that the car can be seen a second time. Otherwise the
    // unchanged count would only show that nothing was looking.
    body.set_enabled(true);
    spotter.set_enabled(true);
    w().run_frames(5);
    EXPECT_EQ(tutorial->count, start + 1) << "looking on does not count twice";
}

// The pump can stand between the player and the car: the marker in the middle
// of the view counts as the text says, with nothing of the car on the centre ray.
TEST_F(Tutorial, CarMarkerInTheMiddleOfTheViewCounts) {
    obj->set_active(true);
    eng::GameObject& eye = eng::create_object("Eye", nullptr);
    eye.tag = "MainCamera";
    auto& cam = eye.add_component<eng::Camera>();
    auto& spotter = eye.add_component<game::playerTutrialIntract>();
    spotter.mainCamera = &cam;
    eng::GameObject& marker = eng::create_object("CarMarker");
    spotter.target = &marker;
    const struct {
        glm::vec3 at;
        bool seen;
    } cases[] = {
        {{0.f, 0.f, 8.f}, true},   // dead centre, 8 m ahead
        {{0.3f, 0.2f, 8.f}, true}, // a little off centre
        {{3.f, 0.f, 8.f}, false},  // at the side of the view
        {{0.f, 0.f, -8.f}, false}, // behind the player
        {{0.f, 0.f, 60.f}, false}, // far down the road
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.z);
        spotter.find = false;
        spotter.set_enabled(true);
        marker.transform.set_position(c.at);
        const int start = tutorial->count;
        w().run_frames(3);
        EXPECT_EQ(tutorial->count, start + (c.seen ? 1 : 0));
    }
    // A hidden marker points at nothing.
    spotter.find = false;
    spotter.set_enabled(true);
    marker.transform.set_position({0.f, 0.f, 8.f});
    marker.set_active(false);
    const int start = tutorial->count;
    w().run_frames(3);
    EXPECT_EQ(tutorial->count, start);
}

TEST_F(Tutorial, CompletionStoresTheFlagAtOnceAndLoadsTheLevelsLater) {
    obj->set_active(true);
    tutorial->TutorialCompleted();
    EXPECT_EQ(prefs().get_int(game::DataManager::kTutorialKey), 1) << "before the wait";
    // The load follows about 3 s after completion: not yet at 2.9 s, done by 3.1 s. The flag is
    // already stored by then, so leaving the game during the wait does not bring the tutorial
    // back.
    run(2.9);
    EXPECT_NE(w().active_scene()->build_index(), 3);
    run(0.2);
    EXPECT_EQ(w().active_scene()->build_index(), 3);
}

} // namespace
