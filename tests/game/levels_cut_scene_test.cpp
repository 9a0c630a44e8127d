// The reusable cut-scene timeline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "game/levels/cut_scene.h"

namespace {

// Builds one small timeline and plays it by activating its root object, then checks the calls, the
// camera and the sign at chosen times. SetUp leaves the root inactive, so each test decides when
// the timeline starts. The steps end at 1.5 s and the length is 2 s, which leaves a stretch where
// the work is done but the scene is still active.
class CutSceneTimeline : public testing::Test {
  protected:
    void SetUp() override {
        w.build([&] {
            root = &eng::create_object("CutScene");
            cam = &eng::create_object("Camera", root);
            sign = &eng::create_object("Sign");
            sign->set_active(false);
            cs = &root->add_component<game::CutScene>();
            cs->camera = cam;
            // Added first but due last, so the expected order proves sorting by time; the two
            // calls at 0 keep the order in which they were added.
            cs->call(1.f, [this] { calls.push_back("late"); });
            cs->call(0.f, [this] { calls.push_back("first"); });
            cs->call(0.f, [this] { calls.push_back("second"); });
            cs->move_camera(0.f, {0, 10, 0}, {30, 0, 0}, 0.f);
            // Runs from 0.5 s to 1.5 s at an even pace, so at 1.0 s the camera is halfway from x 0
            // to x 10, at 5.
            cs->move_camera(0.5f, {10, 2, 0}, {0, 90, 0}, 1.f, eng::tween::Ease::Linear);
            cs->switch_object(0.75f, sign, true);
            cs->length = 2.f;
            // Activation is what starts the timeline, so it has to be off until a test turns it
            // on.
            root->set_active(false);
        });
    }
    eng::World w;
    eng::GameObject *root = nullptr, *cam = nullptr, *sign = nullptr;
    game::CutScene* cs = nullptr;
    std::vector<std::string> calls;
};

TEST_F(CutSceneTimeline, PlaysItsStepsInTimeOrderAndSwitchesItselfOff) {
    root->set_active(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"})); // steps at 0 run at once
    EXPECT_EQ(cam->transform.position(), glm::vec3(0, 10, 0));
    w.run_for(1.0); // mid-move, the switch done
    EXPECT_TRUE(sign->active_self());
    EXPECT_NEAR(cam->transform.position().x, 5.f, 0.2f);
    // Now at 1.6 s: the move has landed and the late call has run, but the length of 2 s is not
    // reached.
    w.run_for(0.6);
    EXPECT_EQ(calls.back(), "late");
    EXPECT_NEAR(cam->transform.position().x, 10.f, 1e-3f);
    EXPECT_TRUE(root->active_self());
    EXPECT_FLOAT_EQ(cs->end_time(), 2.f);
    // At 2.1 s the length has passed, so the root has switched itself off.
    w.run_for(0.5);
    EXPECT_FALSE(root->active_self());
    EXPECT_FALSE(cs->playing());
}

TEST_F(CutSceneTimeline, SkipRunsTheRestAndLandsTheCamera) {
    root->set_active(true);
    // Stops early in the move, before the switch at 0.75 s and the call at 1 s, so Skip has all
    // three to finish.
    w.run_for(0.6);
    cs->Skip();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "late"}));
    EXPECT_TRUE(sign->active_self());
    EXPECT_NEAR(cam->transform.position().x, 10.f, 1e-4f);
    EXPECT_FALSE(root->active_self());
    w.run_for(1.0);
    EXPECT_NEAR(cam->transform.position().x, 10.f, 1e-4f); // the move does not go on
}

TEST_F(CutSceneTimeline, PlaysAgainFromTheStartWhenActivatedAgain) {
    root->set_active(true);
    w.run_for(2.5);
    ASSERT_FALSE(root->active_self());
    // Clears the first showing's calls, so the list proves that the steps at 0 run again and that
    // the late one waits for its time.
    calls.clear();
    root->set_active(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

} // namespace
