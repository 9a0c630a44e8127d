// Timed routines and delayed calls: timing, time scale, and when they end.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/world.h"

namespace {

// The routines append a word to steps as they get past a wait, so a test can read from the list
// how far they came and in which order.
struct Host : eng::Component {
    std::vector<std::string> steps;
    eng::Routine waits(float seconds) {
        steps.push_back("begin");
        co_await eng::wait_seconds(seconds);
        steps.push_back("after");
    }
    eng::Routine unscaled(float seconds) {
        co_await eng::wait_unscaled(seconds);
        steps.push_back("unscaled");
    }
    eng::Routine frames() {
        co_await eng::next_frame();
        steps.push_back("f1");
        co_await eng::next_frame();
        steps.push_back("f2");
    }
    bool flag = false;
    eng::Routine until() {
        // The lambda reads flag through this whenever it is evaluated, so a test can release the
        // routine by setting the member.
        co_await eng::wait_until([this] { return flag; });
        steps.push_back("until");
    }
    eng::Routine child() {
        steps.push_back("child-begin");
        co_await eng::wait_seconds(0.5f);
        steps.push_back("child-end");
    }
    eng::Routine parent() {
        co_await child();
        steps.push_back("parent-after");
    }
    eng::Routine thrower() {
        // The wait moves the exception out of start_routine() and into a later frame.
        co_await eng::next_frame();
        throw std::runtime_error("boom");
    }
};

class Routines : public ::testing::Test {
  protected:
    // Must stay above host: members are initialized in order, and create_object() needs a world to
    // exist.
    eng::World world;
    Host& host = eng::create_object("host").add_component<Host>();
    // Steps of 0.1 s, so n frames make n tenths of a second at time scale 1.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step(0.1f);
    }
};

TEST_F(Routines, StartRunsSynchronouslyToFirstWait) {
    host.start_routine(host.waits(1.f));
    EXPECT_EQ(host.steps, (std::vector<std::string>{"begin"}));
}

TEST_F(Routines, ScaledWaitFollowsTimeScale) {
    struct Case {
        float scale;
        int frames;
        bool resumed;
    };
    // At scale 0.5 a frame adds 0.05 s, so 19 frames reach 0.95 s and the twentieth completes the
    // wait of 1 s. At scale 0 no number of frames is enough.
    for (Case c : {Case{1.f, 9, false}, Case{1.f, 10, true}, Case{0.5f, 19, false}, Case{0.5f, 20, true},
                   Case{0.f, 100, false}}) {
        host.steps.clear();
        // Cases that do not resume leave a waiting routine behind, which would add its "after" to
        // a later case.
        host.stop_all_routines();
        world.set_time_scale(c.scale);
        host.start_routine(host.waits(1.f));
        frames(c.frames);
        EXPECT_EQ(host.steps.size() == 2, c.resumed) << "scale " << c.scale << " frames " << c.frames;
    }
}

TEST_F(Routines, UnscaledWaitIgnoresTimeScaleZero) {
    world.set_time_scale(0.f);
    host.start_routine(host.unscaled(0.5f));
    // Four frames make 0.4 s of real step time, short of the 0.5 s asked for; the fifth reaches
    // it.
    frames(4);
    EXPECT_TRUE(host.steps.empty());
    frames(1);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"unscaled"}));
}

TEST_F(Routines, FrameAndConditionWaits) {
    host.start_routine(host.frames());
    host.start_routine(host.until());
    frames(1);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"f1"}));
    host.flag = true;
    frames(1);
    // The routines resume in the order they were started, so "f2" comes before "until".
    EXPECT_EQ(host.steps, (std::vector<std::string>{"f1", "f2", "until"}));
}

TEST_F(Routines, ZeroSecondWaitStillTakesAFrame) {
    host.start_routine(host.waits(0.f));
    EXPECT_EQ(host.steps.size(), 1u);
    frames(1);
    EXPECT_EQ(host.steps.size(), 2u);
}

TEST_F(Routines, AwaitingAnotherRoutine) {
    host.start_routine(host.parent());
    EXPECT_EQ(host.steps, (std::vector<std::string>{"child-begin"}));
    // Five frames cover the child's 0.5 s. The parent goes on in the frame in which the child
    // ends, without waiting for another.
    frames(5);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"child-begin", "child-end", "parent-after"}));
}

TEST_F(Routines, EndWithDeactivationNotWithDisabling) {
    host.start_routine(host.waits(0.3f));
    host.set_enabled(false);
    frames(4);
    EXPECT_EQ(host.steps.size(), 2u) << "a disabled component's routine goes on";
    host.set_enabled(true);
    host.steps.clear();
    host.start_routine(host.waits(0.3f));
    // Going inactive ends the routine for good; becoming active again at once does not bring it
    // back, so "after" never appears.
    host.game_object().set_active(false);
    host.game_object().set_active(true);
    frames(5);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(world.routine_count(), 0u);
}

TEST_F(Routines, EndWithDestroyAndSceneChange) {
    world.register_scene(0, "a", [](eng::Scene& s) { s.create("x"); });
    host.start_routine(host.waits(5.f));
    EXPECT_EQ(world.routine_count(), 1u);
    // Called between frames, so the change happens at once and the routine is gone without a step.
    world.load_scene(0);
    EXPECT_EQ(world.routine_count(), 0u);
}

TEST_F(Routines, ExceptionEndsOnlyThatRoutine) {
    uint64_t seq = eng::log::last_seq();
    host.start_routine(host.thrower());
    // Started after the throwing routine, so it also shows that the rest of the frame's routines
    // still run.
    host.start_routine(host.waits(0.2f));
    frames(3);
    EXPECT_TRUE(eng::log::contains_since(seq, "boom"));
    EXPECT_EQ(host.steps, (std::vector<std::string>{"begin", "after"}));
}

TEST_F(Routines, StartOnInactiveObjectIsRefused) {
    host.game_object().set_active(false);
    EXPECT_EQ(host.start_routine(host.waits(1.f)), 0u);
    // The routine object was already created for the call, so the empty list also shows that
    // creating one runs none of its body.
    EXPECT_TRUE(host.steps.empty());
}

TEST_F(Routines, DelayedCallsSurviveDeactivationButNotDestroy) {
    int calls = 0;
    host.invoke("a", 0.25f, [&] { ++calls; });
    host.game_object().set_active(false);
    // Two frames give 0.2 s, less than the delay of 0.25 s; the third passes it.
    frames(2);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    host.game_object().set_active(true);
    host.invoke("b", 0.1f, [&] { ++calls; });
    EXPECT_TRUE(host.is_invoking("b"));
    host.cancel_invoke("b");
    frames(3);
    EXPECT_EQ(calls, 1);
    host.invoke("c", 0.1f, [&] { ++calls; });
    // Destroyed with "c" still pending, so the call must vanish with its component.
    eng::destroy(&host);
    frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(Routines, DelayedCallsFreezeAtTimeScaleZeroAndRepeat) {
    int calls = 0;
    host.invoke_repeating("r", 0.1f, 0.2f, [&] { ++calls; });
    world.set_time_scale(0.f);
    // The frozen second must not count towards the first delay of 0.1 s, or calls would pile up
    // once time runs again.
    frames(10);
    EXPECT_EQ(calls, 0);
    world.set_time_scale(1.f);
    frames(6); // due at 0.1, 0.3, 0.5
    EXPECT_EQ(calls, 3);
}

} // namespace
