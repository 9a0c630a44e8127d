/*
 * Drives tweens and sequences through a world stepped by hand, so that each expected value follows
 * from the time elapsed. A builder such as local_move starts the tween and hands back a handle for
 * options and control; the world keeps running it even when the handle is dropped. Most tests
 * choose a linear ease to keep the arithmetic plain, since the default is out-quad. Values at the
 * end of a tween are mostly compared exactly and those along the way with a tolerance.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/log.h"
#include "engine/tween/tween.h"
#include "engine/world.h"

using namespace eng;
using tween::Ease;

namespace {

struct EaseCase {
    Ease ease;
    // Can lie outside 0 to 1 for curves that overshoot. An in curve and its out curve mirror each
    // other, so their halves add up to 1: 0.25 + 0.75 for quad, -0.0876975 + 1.0876975 for back.
    float at_half;
};

// The value at t = 0.5 of every curve (ends are checked for all of them).
const EaseCase kEases[] = {
    {Ease::Linear, 0.5f},        {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},     {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InBounce, 0.234375f}, {Ease::OutBounce, 0.765625f},  {Ease::InOutBounce, 0.5f},
    {Ease::InOutSine, 0.5f},     {Ease::OutElastic, 1.015625f},
};

// The angle of the rotation that leads from a to b. It carries no sign, so it tells how far
// something turned but not which way.
float yaw_between(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(glm::angle(glm::inverse(a) * b));
}

} // namespace

TEST(TweenEase, EndsAndMiddleOfEveryCurve) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(tween::ease_name(c.ease));
        // The ends are compared exactly: a curve that stopped a rounding error short of 1 would
        // leave tweens beside their target.
        EXPECT_EQ(tween::evaluate(c.ease, 0.f), 0.f);
        EXPECT_EQ(tween::evaluate(c.ease, 1.f), 1.f);
        EXPECT_NEAR(tween::evaluate(c.ease, 0.5f), c.at_half, 1e-4f);
        // Out-of-range progress is clamped.
        EXPECT_EQ(tween::evaluate(c.ease, -1.f), 0.f);
        EXPECT_EQ(tween::evaluate(c.ease, 2.f), 1.f);
    }
}

class TweenTest : public ::testing::Test {
  protected:
    World w;
    GameObject& obj = create_object("Nozzle");
};

TEST_F(TweenTest, MoveUsesDefaultEaseAndEndsExactlyAtTarget) {
    const glm::vec3 target{3.3f, -4.7f, 5.1f};
    int completed = 0;
    tween::Tween t = tween::move(obj, target, 1.f).on_complete([&] { ++completed; });
    w.step(0.5f);
    // Out-quad: three quarters of the way at half time.
    EXPECT_NEAR(obj.transform.position().x, 0.75f * target.x, 1e-4f);
    EXPECT_TRUE(t.is_playing());
    // Brings the time to about 1.2 s, past the end, so the last step overshoots and the position
    // must still land on the target itself.
    for (int i = 0; i < 7; ++i)
        w.step(0.1f);
    EXPECT_EQ(obj.transform.position(), target);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.is_active());
    // A finished tween is dropped, so more time must not call the callback a second time.
    w.run_for(1.0);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTakesStartValuesLate) {
    tween::Tween t = tween::local_move(obj, {1, 0, 0}, 1.f).set_ease(Ease::Linear).set_delay(0.5f);
    w.step(0.25f);
    obj.transform.local_position = {10, 0, 0}; // moved before the tween starts
    w.step(0.25f);
    EXPECT_FLOAT_EQ(obj.transform.local_position.x, 10.f);
    w.step(0.5f);
    // Halfway from 10, the position found when the delay ran out, to 1: 10 - 4.5 = 5.5. Had the
    // start been taken at creation it would be 0.5.
    EXPECT_NEAR(obj.transform.local_position.x, 5.5f, 1e-4f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
    float real = 0.f;
    tween::Tween scaled = tween::local_move(obj, {1, 0, 0}, 1.f);
    // The getter and setter hold a reference to real, which therefore has to outlive the tween.
    tween::to([&] { return real; }, [&](float v) { real = v; }, 1.f, 1.f).set_unscaled();
    set_time_scale(0.f);
    // Frames go on at time scale zero. The unscaled tween finishes on real time while the scaled
    // one stays at its start, still counted as playing.
    w.run_for(2.0);
    EXPECT_EQ(obj.transform.local_position.x, 0.f);
    EXPECT_TRUE(scaled.is_playing());
    EXPECT_EQ(real, 1.f);
    set_time_scale(1.f);
    w.run_for(1.1);
    EXPECT_EQ(obj.transform.local_position.x, 1.f);
}

TEST_F(TweenTest, KillStopsWithoutCallbackKillCompleteJumpsToEnd) {
    GameObject& other = create_object("Badge");
    int done_a = 0, done_b = 0;
    tween::Tween a = tween::local_move(obj, {1, 0, 0}, 1.f).on_complete([&] { ++done_a; });
    tween::Tween b = tween::scale(other, 2.f, 1.f).on_complete([&] { ++done_b; });
    w.step(0.5f);
    // Read before the kill, to show that a plain kill leaves the value where it was, neither
    // finishing nor returning it.
    const float at_kill = obj.transform.local_position.x;
    a.kill();
    // Killing with completion writes the end value and runs the callback, once; the second of
    // stepping that follows must not run it again.
    b.kill(true);
    w.run_for(1.0);
    EXPECT_EQ(obj.transform.local_position.x, at_kill);
    EXPECT_EQ(done_a, 0);
    EXPECT_EQ(other.transform.local_scale, glm::vec3(2.f));
    EXPECT_EQ(done_b, 1);
    EXPECT_FALSE(a.is_active());
}

TEST_F(TweenTest, KillTweensOfMatchesObjectOrTransform) {
    tween::local_move(obj, {1, 0, 0}, 1.f);
    tween::scale(obj, 2.f, 1.f);
    tween::Tween other = tween::scale(create_object("Other"), 2.f, 1.f);
    EXPECT_EQ(tween::kill_tweens_of(&obj.transform), 2);
    // Zero because the call through the transform has already removed both tweens. The object and
    // its transform name the same target.
    EXPECT_EQ(tween::kill_tweens_of(&obj), 0);
    EXPECT_TRUE(other.is_active());
    EXPECT_EQ(tween::active_count(), 1);
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
    int done = 0;
    tween::Tween t = tween::move(obj, {5, 0, 0}, 1.f).on_complete([&] { ++done; });
    w.step(0.2f);
    destroy(&obj);
    // Marks the log after the destroy, so that the check below covers only what the orphaned tween
    // might report while time runs on.
    const uint64_t seq = log::last_seq();
    w.run_for(2.0);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(t.is_active());
    EXPECT_TRUE(log::since(seq).empty());
}

TEST_F(TweenTest, SequenceAppendJoinIntervalAndCallbackTiming) {
    std::vector<std::pair<std::string, double>> events;
    // Notes the world time at which a callback runs. The callbacks hold references to mark and to
    // events, so both must live until the sequence is over.
    auto mark = [&](std::string what) { events.emplace_back(std::move(what), time().time); };
    tween::Sequence s = tween::sequence();
    // The timeline: the move runs from 0 to 1 s with the joined scale beside it from 0 to 0.5 s,
    // the interval lasts until 1.5 s, the callback fires there, and the second move takes 1.5 to
    // 2.5 s. A joined tween starts with the one appended before it and adds nothing to the length
    // unless it lasts longer.
    s.append(
         tween::local_move(obj, {2, 0, 0}, 1.f).set_ease(Ease::Linear).on_complete([&] { mark("moved"); }))
        .join(tween::scale(obj, 3.f, 0.5f).set_ease(Ease::Linear))
        .append_interval(0.5f)
        .append_callback([&] { mark("callback"); })
        .append(tween::local_move(obj, {2, 4, 0}, 1.f).set_ease(Ease::Linear));
    s.on_complete([&] { mark("done"); });
    EXPECT_FLOAT_EQ(s.duration(), 2.5f);

    // Steps of 0.1 s make every event fall on a step, up to rounding, so the recorded times can be
    // compared with the timeline.
    for (int i = 0; i < 5; ++i)
        w.step(0.1f);
    EXPECT_NEAR(obj.transform.local_position.x, 1.f, 1e-4f); // both run at once
    EXPECT_EQ(obj.transform.local_scale, glm::vec3(3.f));    // the joined one is done
    for (int i = 0; i < 9; ++i)
        w.step(0.1f); // t = 1.4: in the interval
    EXPECT_EQ(obj.transform.local_position, glm::vec3(2, 0, 0));
    w.step(0.1f);
    for (int i = 0; i < 5; ++i)
        w.step(0.1f); // t = 2.0
    // The second move started where the first ended.
    EXPECT_NEAR(obj.transform.local_position.x, 2.f, 1e-5f);
    EXPECT_NEAR(obj.transform.local_position.y, 2.f, 1e-4f);
    // Goes to 2.6 s, one step past the end, so rounding in the summed steps cannot leave the
    // sequence unfinished.
    for (int i = 0; i < 6; ++i)
        w.step(0.1f);
    EXPECT_EQ(obj.transform.local_position, glm::vec3(2, 4, 0));

    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].first, "moved");
    EXPECT_NEAR(events[0].second, 1.0, 1e-4);
    EXPECT_EQ(events[1].first, "callback");
    EXPECT_NEAR(events[1].second, 1.5, 1e-4);
    EXPECT_EQ(events[2].first, "done");
    EXPECT_NEAR(events[2].second, 2.5, 1e-4);
    EXPECT_FALSE(s.is_active());
}

TEST_F(TweenTest, SequenceLargeStepFiresEverythingInOrder) {
    std::vector<int> order;
    tween::Sequence s = tween::sequence();
    s.append(tween::local_move(obj, {1, 0, 0}, 0.2f).on_complete([&] { order.push_back(1); }))
        .append_callback([&] { order.push_back(2); })
        .append(tween::local_move(obj, {1, 1, 0}, 0.2f).on_complete([&] { order.push_back(3); }));
    s.on_complete([&] { order.push_back(4); });
    // One step longer than the whole 0.4 s sequence. Each child must still be finished, and its
    // callback run, before the next one begins, with the sequence's own callback last.
    w.step(5.f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(obj.transform.local_position, glm::vec3(1, 1, 0));
}

TEST_F(TweenTest, KilledSequenceRunsNoCallbacks) {
    int calls = 0;
    tween::Sequence s = tween::sequence();
    s.append(tween::local_move(obj, {1, 0, 0}, 1.f).on_complete([&] { ++calls; })).append_callback([&] {
        ++calls;
    });
    s.on_complete([&] { ++calls; });
    w.step(0.5f);
    // Halfway through the first move, before any of the three callbacks is due, so a count above
    // zero could only come from the sequence running on.
    s.kill();
    w.run_for(2.0);
    EXPECT_EQ(calls, 0);
    // Children belong to the sequence: killing their target's tweens leaves them alone.
    EXPECT_EQ(tween::active_count(), 0);
}

TEST_F(TweenTest, RotateFastTakesTheShortWay) {
    struct Case {
        float from_yaw, to_yaw, expected_turn;
    };
    // The expected turn is the smaller way round: 0 to 370 drops the full turn and leaves 10, and
    // 0 to 270 goes 90 backwards.
    const Case cases[] = {{350.f, 10.f, 20.f},
                          {10.f, 350.f, 20.f},
                          {0.f, 370.f, 10.f},
                          {0.f, 270.f, 90.f},
                          {30.f, -30.f, 60.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from_yaw) + " -> " + std::to_string(c.to_yaw));
        obj.transform.set_euler_angles({0, c.from_yaw, 0});
        const glm::quat start = obj.transform.rotation();
        tween::rotate(obj, {0, c.to_yaw, 0}, 1.f, tween::RotateMode::Fast).set_ease(Ease::Linear);
        // The end rotation is the same whichever way the object turns, so the widest angle seen on
        // the way is what tells them apart. The long way from 350 to 10 would pass through 180.
        float widest = 0.f;
        // Ten steps fill the one second, so this tween is over before the next case sets its own
        // starting yaw.
        for (int i = 0; i < 10; ++i) {
            w.step(0.1f);
            widest = std::max(widest, yaw_between(start, obj.transform.rotation()));
        }
        EXPECT_NEAR(widest, c.expected_turn, 0.05f);
        // A quaternion and its negative are the same rotation, hence the absolute value: 1 or -1
        // both mean the target was reached.
        EXPECT_NEAR(std::abs(glm::dot(obj.transform.rotation(), euler_to_quat({0, c.to_yaw, 0}))), 1.f,
                    1e-5f);
    }
}

TEST_F(TweenTest, RotateModesBeyond360AndAxisAdd) {
    // Two whole turns end where they began, so only the samples along the way can show that the
    // 720 was not reduced to nothing. At 720 degrees a second, 0.125 s is a quarter turn.
    tween::rotate(obj, {0, 720, 0}, 1.f, tween::RotateMode::FastBeyond360).set_ease(Ease::Linear);
    w.step(0.125f); // 90 degrees: facing +X
    EXPECT_NEAR(obj.transform.forward().x, 1.f, 1e-4f);
    w.step(0.125f); // 180 degrees: facing -Z
    EXPECT_NEAR(obj.transform.forward().z, -1.f, 1e-4f);
    w.step(1.f);
    EXPECT_NEAR(obj.transform.forward().z, 1.f, 1e-4f);

    GameObject& wheel = create_object("Wheel");
    wheel.transform.set_euler_angles({0, 90, 0});
    tween::local_rotate(wheel, {90, 0, 0}, 1.f, tween::RotateMode::LocalAxisAdd);
    w.step(1.f);
    // Pitched about its own right axis (world -Z after the yaw): now facing down.
    EXPECT_NEAR(wheel.transform.forward().y, -1.f, 1e-4f);
}

TEST_F(TweenTest, LoopsYoyoAndRestart) {
    int done = 0;
    tween::local_move(obj, {1, 0, 0}, 1.f)
        .set_ease(Ease::Linear)
        .set_loops(3, tween::LoopType::Yoyo)
        .on_complete([&] { ++done; });
    // Three passes of one second, seen every half second: up, down, up. An odd number of passes
    // ends at the target, and completion is reported once for the whole run, not for each pass.
    const float expected[] = {0.5f, 1.f, 0.5f, 0.f, 0.5f, 1.f};
    for (float x : expected) {
        w.step(0.5f);
        EXPECT_NEAR(obj.transform.local_position.x, x, 1e-5f);
    }
    EXPECT_EQ(done, 1);

    GameObject& b = create_object("B");
    tween::Tween r = tween::local_move(b, {2, 0, 0}, 1.f).set_ease(Ease::Linear).set_loops(2);
    // One second finishes the first pass and the remaining half carries into the second, which
    // starts over from 0 and reaches 1 of 2.
    w.step(1.5f); // one step across the loop end
    EXPECT_NEAR(b.transform.local_position.x, 1.f, 1e-5f);
    // Lands on the end of the last pass, where the value must be the target and not the start of
    // another pass.
    w.step(0.5f);
    EXPECT_EQ(b.transform.local_position.x, 2.f);
    EXPECT_FALSE(r.is_active());
}

TEST_F(TweenTest, EndlessYoyoStaysWithinItsRange) {
    tween::Tween pulse = tween::scale(obj, 1.2f, 0.5f).set_loops(-1, tween::LoopType::Yoyo);
    // Ten seconds are ten full swings of 0.5 s each way. The default ease does not overshoot, so
    // the scale has to stay between 1 and 1.2.
    w.run_for(10.0);
    EXPECT_TRUE(pulse.is_playing());
    EXPECT_GE(obj.transform.local_scale.x, 1.f);
    EXPECT_LE(obj.transform.local_scale.x, 1.2f);
    pulse.kill();
    EXPECT_EQ(tween::active_count(), 0);
}

TEST_F(TweenTest, PauseRestartRewindKeepTheStartValues) {
    // Without auto-kill the tween outlives its end, which the restart and rewind below need.
    tween::Tween t = tween::local_move(obj, {4, 0, 0}, 1.f).set_ease(Ease::Linear).set_auto_kill(false);
    w.step(0.5f);
    t.pause();
    // A whole second passes while paused and none of it counts: the tween resumes at 0.5 s and the
    // value stays at 2.
    w.step(1.f);
    EXPECT_FLOAT_EQ(obj.transform.local_position.x, 2.f);
    t.play();
    w.step(1.f);
    EXPECT_EQ(obj.transform.local_position.x, 4.f);
    EXPECT_TRUE(t.is_active()); // kept for replaying
    EXPECT_FALSE(t.is_playing());
    t.restart();
    // Back to the start recorded on the first run. Reading the start again here would give 4, and
    // the tween would have nowhere to go.
    EXPECT_EQ(obj.transform.local_position.x, 0.f);
    w.step(0.25f);
    EXPECT_FLOAT_EQ(obj.transform.local_position.x, 1.f);
    t.rewind();
    // Rewinding also stops the tween, so this step must not move it off the start.
    w.step(0.5f);
    EXPECT_EQ(obj.transform.local_position.x, 0.f);
}

TEST_F(TweenTest, RelativeAndGenericValues) {
    obj.transform.local_position = {1, 1, 1};
    tween::local_move(obj, {0, 2, 0}, 0.5f).set_relative();
    glm::vec4 colour{0.f, 0.f, 0.f, 1.f};
    // Fades the alpha only. The colour is a plain variable with no object behind it, so the link
    // supplies one; the variable must stay alive while the tween writes to it, as must offset
    // below.
    tween::fade(colour, 0.f, 0.5f).set_link(obj);
    glm::vec2 offset{10.f, 0.f};
    tween::anchored_move(offset, {10.f, 54.f}, 0.5f);
    w.step(0.5f);
    EXPECT_EQ(obj.transform.local_position, glm::vec3(1, 3, 1));
    EXPECT_EQ(colour, glm::vec4(0, 0, 0, 0));
    EXPECT_EQ(offset, glm::vec2(10.f, 54.f));
}

namespace {
// Stands in for a UI widget: a component with an anchored position.
struct FakeWidget : Component {
    // The widget overloads work on this type, which the engine has never seen, through its field
    // names, so anchored_position and color must keep them.
    glm::vec2 anchored_position{0.f};
    glm::vec4 color{1.f};
};
} // namespace

TEST_F(TweenTest, WidgetOverloadsLinkToTheWidgetsObject) {
    auto& badge = obj.add_component<FakeWidget>();
    int done = 0;
    tween::Sequence s = tween::sequence();
    s.append(tween::anchored_move(badge, {0, 36}, 0.4f)).append_interval(0.2f);
    s.append(tween::anchored_move(badge, {-300, 500}, 0.4f)).on_complete([&] { ++done; });
    tween::fade(badge, 0.f, 1.f);
    // At 0.5 s the sequence is in its interval: the first move ended at 0.4 s and the second
    // starts at 0.6 s.
    w.step(0.5f);
    EXPECT_EQ(badge.anchored_position, glm::vec2(0, 36));
    EXPECT_EQ(tween::kill_tweens_of(&badge), 1); // the fade; the sequence has no target
    // The children are tied to the widget's object, so destroying it must end the whole sequence
    // too, without its callback.
    destroy(&obj);
    w.run_for(2.0);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tween::active_count(), 0);
}

TEST_F(TweenTest, CallbackThatThrowsIsLoggedAndOthersRun) {
    int later = 0;
    tween::delayed_call(0.1f, [] { throw std::runtime_error("boom"); });
    tween::delayed_call(0.2f, [&] { ++later; });
    // Marked before time runs, so the search finds only what the throwing callback caused.
    const uint64_t seq = log::last_seq();
    w.run_for(0.5);
    EXPECT_TRUE(log::contains_since(seq, "boom"));
    EXPECT_EQ(later, 1);
}

TEST_F(TweenTest, OneSecondTweenEndsWithTheSixtiethFixedFrame) {
    int done = 0;
    tween::scale(obj, 0.5f, 1.f).on_complete([&] { ++done; });
    // Sixty rounded frame times may not add up to exactly one second. The tween must still end on
    // frame 60, neither one early nor one late.
    w.run_frames(59);
    EXPECT_EQ(done, 0);
    w.run_frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(obj.transform.local_scale, glm::vec3(0.5f));
}

TEST(TweenScenes, UnlinkedTweensEndWithTheSceneLinkedOnesWithTheirObject) {
    World w;
    float value = 0.f;
    GameObject* kept = nullptr;
    w.register_scene(0, "A", [&](Scene&) {
        GameObject& keeper = create_object("Keeper");
        keeper.dont_destroy_on_load();
        kept = &keeper;
    });
    w.register_scene(1, "B", [](Scene&) {});
    // Runs the setup of scene A, which fills kept; it is dereferenced just below.
    w.load_scene(0);
    // Lasts ten seconds, like the one below, so neither can end by itself within the two short
    // steps and only the scene change can stop it.
    tween::Tween loose = tween::to([&] { return value; }, [&](float v) { value = v; }, 1.f, 10.f);
    tween::Tween tied = tween::scale(*kept, 2.f, 10.f);
    w.step(0.1f);
    w.load_scene(1);
    w.step(0.1f);
    EXPECT_FALSE(loose.is_active());
    EXPECT_TRUE(tied.is_playing());
}
