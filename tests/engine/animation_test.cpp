/*
 * Steps small worlds by hand and checks which state an Animator is in, how it has posed its target
 * and what its parameters read. The door tests share a fixture whose animator sits on the parent
 * and turns a child found by name; the later tests build their own object and state graph. A test
 * usually sets a parameter, steps the world so that a transition can act on it, then reads the
 * result. Expected angles and values follow from the step lengths, so changing a step or a clip
 * length means working them out again.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/world.h"

using namespace eng;
using anim::Animator;
using anim::Condition;
using anim::Track;

namespace {

// A door: the hinge child turns 90 degrees in one second on "open" and back on "close".
struct DoorFixture : ::testing::Test {
    // Must stay the first member: create_object is handed no world, so one has to exist before the
    // objects below are initialised.
    World w;
    GameObject& door = create_object("Door");
    GameObject& hinge = create_object("Hinge", &door);
    Animator& a = door.add_component<Animator>();

    // Closed is added first and is thereby the starting state; no test has to play it.
    DoorFixture() {
        a.add_trigger("open");
        a.add_trigger("close");
        a.add_state({.name = "Closed"});
        a.add_state({.name = "Open",
                     .length = 1.f,
                     .tracks = {Track::local_euler("Hinge", {{0.f, {0, 0, 0}}, {1.f, {0, 90, 0}}})}});
        a.add_state({.name = "Close",
                     .length = 1.f,
                     .tracks = {Track::local_euler("Hinge", {{0.f, {0, 90, 0}}, {1.f, {0, 0, 0}}})}});
        // The empty from ties this transition to no named state; the tests take it while in
        // Closed.
        a.add_transition({.from = "", .to = "Open", .conditions = {Condition::trigger("open")}});
        a.add_transition({.from = "Open", .to = "Close", .conditions = {Condition::trigger("close")}});
        // No condition here: the state is left once its one-second clip has played through.
        a.add_transition({.from = "Close", .to = "Closed", .exit_time = 1.f});
    }
    float hinge_yaw() const { return hinge.transform.local_euler_angles().y; }
};

} // namespace

TEST_F(DoorFixture, TriggersOpenAndCloseTheDoorVisibly) {
    EXPECT_EQ(a.current_state(), "Closed");
    a.set_trigger("open");
    w.step(0.25f); // the trigger acts in the frame it was set
    EXPECT_TRUE(a.is_in_state("Open"));
    EXPECT_FALSE(a.get_trigger("open")); // consumed by the transition
    // The whole step counts for the state just entered: 0.25 s of a 1 s turn through 90 degrees is
    // 22.5.
    EXPECT_NEAR(hinge_yaw(), 22.5f, 0.01f);
    w.step(0.25f);
    EXPECT_NEAR(hinge_yaw(), 45.f, 0.01f);
    // Brings the total to 1.5 s, well past the end of the clip, to show that the angle does not
    // run on or wrap.
    w.run_for(1.0);
    EXPECT_NEAR(hinge_yaw(), 90.f, 0.01f);
    EXPECT_TRUE(a.is_in_state("Open")); // holds the last key

    a.set_trigger("close");
    w.step(0.5f);
    EXPECT_TRUE(a.is_in_state("Close"));
    EXPECT_NEAR(hinge_yaw(), 45.f, 0.01f);
    w.step(0.6f); // the clip's end: on to Closed by exit time
    EXPECT_TRUE(a.is_in_state("Closed"));
    // Closed has no tracks of its own, so the hinge keeps the angle that the last key of Close
    // gave it.
    EXPECT_NEAR(hinge_yaw(), 0.f, 0.01f);
}

TEST_F(DoorFixture, UnusedTriggerWaitsUntilATransitionTakesIt) {
    a.set_trigger("close"); // nothing leaves Closed on "close"
    w.run_for(0.5);
    EXPECT_TRUE(a.get_trigger("close"));
    a.set_trigger("open");
    w.step(0.1f);
    // Both triggers were set during that step, yet the door is still in Open: a step does not
    // chain from one transition into the next.
    EXPECT_TRUE(a.is_in_state("Open"));
    w.step(0.1f); // the old "close" is taken in the next test
    EXPECT_TRUE(a.is_in_state("Close"));
    a.reset_trigger("open");
    EXPECT_FALSE(a.get_trigger("open"));
}

TEST_F(DoorFixture, TimeScaleZeroFreezesUnlessUnscaled) {
    a.set_trigger("open");
    w.step(0.25f);
    set_time_scale(0.f);
    w.run_for(1.0);
    // Still the quarter turn from before the freeze, although run_for went on for a second.
    EXPECT_NEAR(hinge_yaw(), 22.5f, 0.01f);
    a.unscaled = true;
    w.run_for(1.0);
    // Unscaled time passes even at scale zero, and one second more than covers the 0.75 s left of
    // the clip.
    EXPECT_NEAR(hinge_yaw(), 90.f, 0.01f);
}

TEST_F(DoorFixture, SpeedScalesPlayback) {
    a.speed = 2.f;
    a.set_trigger("open");
    w.step(0.25f);
    // At double speed 0.25 s plays half of the clip, hence 45 degrees instead of 22.5.
    EXPECT_NEAR(hinge_yaw(), 45.f, 0.01f);
}

TEST_F(DoorFixture, PlayByNameAndClipLengths) {
    // The last argument is a fraction of the clip, not seconds. Close runs from 90 down to 0, so
    // 0.5 gives 45 degrees.
    a.play("Close", 0, 0.5f);
    EXPECT_TRUE(a.is_in_state("Close"));
    EXPECT_NEAR(hinge_yaw(), 45.f, 0.01f); // posed at once
    EXPECT_FLOAT_EQ(a.normalized_time(), 0.5f);

    // Taking the log position first keeps the search below to lines written by the failed play,
    // which must name the missing state and leave the current one alone.
    const uint64_t seq = log::last_seq();
    a.play("Missing");
    EXPECT_TRUE(a.is_in_state("Close"));
    EXPECT_TRUE(log::contains_since(seq, "Missing"));

    auto clips = a.clips();
    // Closed is counted although it has no tracks, and the order is that of add_state, which puts
    // Open at index 1.
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[1].name, "Open");
    EXPECT_FLOAT_EQ(clips[1].length, 1.f);
    EXPECT_FLOAT_EQ(a.clip_length("Close"), 1.f);
    EXPECT_FLOAT_EQ(a.clip_length("Missing"), 0.f);
}

TEST_F(DoorFixture, DisablingResetsStateAndParametersUnlessKept) {
    a.set_trigger("open");
    w.step(0.5f);
    a.set_trigger("close");
    // Switching the object off and on drops both the running state and the pending trigger, since
    // keep_state_on_disable has not been set yet.
    door.set_active(false);
    door.set_active(true);
    EXPECT_EQ(a.current_state(), "Closed");
    EXPECT_FALSE(a.get_trigger("close"));

    a.keep_state_on_disable = true;
    a.play("Open");
    a.set_trigger("close");
    // This time the component is switched off, not its object. No step runs after the trigger is
    // set, so Open cannot use it up before the check.
    a.set_enabled(false);
    a.set_enabled(true);
    EXPECT_TRUE(a.is_in_state("Open"));
    EXPECT_TRUE(a.get_trigger("close"));
}

TEST(Animator, BoolAndUndeclaredParameters) {
    World w;
    GameObject& button = create_object("PushButton");
    auto& a = button.add_component<Animator>();
    a.add_bool("PushButton");
    a.add_state({.name = "Idle"});
    a.add_state({.name = "PushButtonAnim", .length = 3.f});
    a.add_transition(
        {.from = "Idle", .to = "PushButtonAnim", .conditions = {Condition::is_true("PushButton")}});
    a.add_transition(
        {.from = "PushButtonAnim", .to = "Idle", .conditions = {Condition::is_false("PushButton")}});

    a.set_bool("PushButton", true);
    EXPECT_TRUE(a.get_bool("PushButton"));
    w.step(0.1f);
    EXPECT_TRUE(a.is_in_state("PushButtonAnim"));
    w.run_for(1.0);
    EXPECT_TRUE(a.is_in_state("PushButtonAnim")); // a bool is not consumed
    a.set_bool("PushButton", false);
    // Only about 1.1 s of the 3 s clip has played by now: a transition without an exit time does
    // not wait for the clip to end.
    w.step(0.1f);
    EXPECT_TRUE(a.is_in_state("Idle"));

    // An undeclared parameter: one error line, reads false.
    const uint64_t seq = log::last_seq();
    // Set twice on purpose: the two writes and both queries below may add only one line to the log
    // between them.
    a.set_bool("Pushed", true);
    a.set_bool("Pushed", true);
    EXPECT_FALSE(a.get_bool("Pushed"));
    EXPECT_FALSE(a.has_parameter("Pushed"));
    EXPECT_EQ(log::since(seq).size(), 1u);
}

TEST(Animator, FloatThresholdsAndDamping) {
    World w;
    GameObject& walker = create_object("Customer");
    auto& a = walker.add_component<Animator>();
    a.add_float("Move");
    a.add_state({.name = "Idle", .length = 1.f, .loop = true});
    a.add_state({.name = "Walk", .length = 1.f, .loop = true});
    a.add_transition({.from = "Idle", .to = "Walk", .conditions = {Condition::greater("Move", 0.1f)}});
    a.add_transition({.from = "Walk", .to = "Idle", .conditions = {Condition::less("Move", 0.1f)}});

    const float dt = 1.f / 60.f;
    float v = 0.f, prev = 0.f;
    bool overshot = false, monotonic = true;
    for (int i = 0; i < 12; ++i) { // 0.2 s, the damping time
        a.set_float("Move", 1.f, 0.2f, dt);
        v = a.get_float("Move");
        monotonic = monotonic && v >= prev;
        prev = v;
        w.step(dt);
    }
    // Twelve steps of 1/60 s make 0.2 s. By then the value must have moved well away from 0
    // without having jumped to 1; the bounds are loose so that they do not fix the exact curve.
    EXPECT_GT(v, 0.3f);
    EXPECT_LT(v, 0.95f);
    EXPECT_TRUE(a.is_in_state("Walk"));
    // Two more seconds are ten damping times, enough to settle within 0.001 of the target without
    // ever passing it or falling back.
    for (int i = 0; i < 120; ++i) {
        a.set_float("Move", 1.f, 0.2f, dt);
        overshot = overshot || a.get_float("Move") > 1.f;
        monotonic = monotonic && a.get_float("Move") >= prev;
        prev = a.get_float("Move");
    }
    EXPECT_NEAR(a.get_float("Move"), 1.f, 1e-3f);
    EXPECT_FALSE(overshot);
    EXPECT_TRUE(monotonic);

    // Without a damping time the value is set at once, so a single step is enough to fall below
    // 0.1 and return to Idle.
    a.set_float("Move", 0.f);
    w.step(dt);
    EXPECT_TRUE(a.is_in_state("Idle"));
}

TEST(Animator, FloatTracksDriveAndLoopingExitTime) {
    World w;
    GameObject& panel = create_object("Panel");
    // Neither callback can produce -1 here, so a value left at its start shows that the callback
    // did not run.
    float offset = -1.f, drive_t = -1.f;
    auto& a = panel.add_component<Animator>();
    a.add_state({.name = "Slide",
                 .length = 2.f,
                 .loop = true,
                 .floats = {{{{0.f, 0.f}, {2.f, 100.f}}, [&](GameObject&, float v) { offset = v; }}},
                 .drive = [&](GameObject&, float t) { drive_t = t; }});
    a.add_state({.name = "Done"});
    // The exit time is a fraction of the cycle: 0.75 of 2 s is reached after 1.5 s, even though
    // the state loops.
    a.add_transition({.from = "Slide", .to = "Done", .exit_time = 0.75f});

    w.step(0.5f);
    // After 0.5 of 2 s the track is a quarter of the way from 0 to 100, while drive receives the
    // fraction 0.25 itself.
    EXPECT_FLOAT_EQ(offset, 25.f);
    EXPECT_FLOAT_EQ(drive_t, 0.25f);
    EXPECT_TRUE(a.is_in_state("Slide"));
    w.step(1.f); // normalised 0.75: the cycle reaches the exit time
    EXPECT_TRUE(a.is_in_state("Done"));
}
