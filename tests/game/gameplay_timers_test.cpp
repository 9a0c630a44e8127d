// Level timers: the clock's text and when it fails the level, and the bar
// that empties in steps of 0.03.
#include "core_test_support.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/gameplay/time_script.h"
#include "game/gameplay/timer.h"

namespace {
using namespace game_test;
using game::TimeScript;

TEST(LevelClockText, ShowsTheRunningSecondAsMinutesAndSeconds) {
    struct Case {
        float t;
        const char* text;
    } cases[] = {{9.98f, "00:10"}, {75.5f, "01:16"},  {0.01f, "00:01"}, {0.f, "00:01"},
                 {59.f, "01:00"},  {58.99f, "00:59"}, {-0.5f, "00:00"}, {3599.f, "60:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(TimeScript::clock_text(c.t), c.text) << c.t;
}

// A level object with a clock, in the real gameplay scene (the failure goes to its HUD).
class LevelTimers : public GameplayScene {
  protected:
    TimeScript& clock(float seconds) {
        eng::GameObject& o = eng::create_object("Clock", gm().levels[0].get());
        o.set_active(false);
        auto& c = o.add_component<TimeScript>();
        c.timeRemaining = seconds;
        c.timeText = &eng::create_object("time", &o).add_component<eng::ui::Text>();
        c.TimeUi = &eng::create_object("TimeUi", &o);
        c.TimeUi->set_active(false);
        c.set_enabled(false);
        o.set_active(true);
        return c;
    }
    game::Timer& bar(float fill) {
        eng::GameObject& o = eng::create_object("Bar", gm().levels[0].get());
        o.set_active(false);
        auto& t = o.add_component<game::Timer>();
        t.timeToWait = 3.f;
        t.imageFiller = &o.add_component<eng::ui::Image>();
        t.imageFiller->set_fill_amount(fill);
        o.set_active(true);
        return t;
    }
};

TEST_F(LevelTimers, ClockCountsDownAndFailsOnTheFrameAfterZero) {
    start_level(1);
    TimeScript& c = clock(10.f);
    c.set_enabled(true);
    EXPECT_TRUE(c.TimeUi->active_self());
    w().run_frames(1);
    EXPECT_EQ(c.timeText->text, "00:10");
    int frames = 1;
    std::string last_with_time_left;
    while (c.timeRemaining > 0 && frames < 2000) {
        last_with_time_left = c.timeText->text;
        EXPECT_NE(last_with_time_left, "00:00") << frames; // never 00:00 while time is left
        w().run_frames(1), ++frames;
    }
    EXPECT_EQ(last_with_time_left, "00:01");
    EXPECT_TRUE(c.timerIsRunning);
    w().run_frames(1); // the next frame fails the level, once
    EXPECT_FALSE(c.timerIsRunning);
    EXPECT_FLOAT_EQ(c.timeRemaining, 0.f);
    EXPECT_NEAR(frames / 60.0, 10.0, 0.05);
    run(3.35);
    EXPECT_TRUE(hud().FailedLevel->active_self());
}

TEST_F(LevelTimers, ClockStartedAtZeroFailsOnItsFirstFrame) {
    start_level(1);
    TimeScript& c = clock(0.f);
    c.set_enabled(true);
    w().run_frames(2); // enabled now: its first update is in the next frame
    EXPECT_FALSE(c.timerIsRunning);
}

TEST_F(LevelTimers, DisablingTheClockKeepsItsRemainingTime) {
    start_level(1);
    TimeScript& c = clock(10.f);
    c.set_enabled(true);
    run(2.0);
    c.set_enabled(false);
    float left = c.timeRemaining;
    run(5.0);
    EXPECT_FLOAT_EQ(c.timeRemaining, left);
    c.set_enabled(true);
    run(1.0);
    EXPECT_NEAR(c.timeRemaining, left - 1.f, 0.05f);
}

TEST_F(LevelTimers, FullBarFailsAfterThirtyFiveWaits) {
    start_level(1);
    game::Timer& t = bar(1.f);
    run(101.95);
    EXPECT_GT(t.imageFiller->fill_amount(), 0.f);
    run(0.1);
    EXPECT_FLOAT_EQ(t.imageFiller->fill_amount(), 0.f); // emptied by the 34th step, at 102 s
    // The 35th wait ends at 105 s; the failed panel follows 3.3 s later.
    run(108.2 - 102.05);
    EXPECT_FALSE(hud().FailedLevel->active_self());
    run(0.2);
    EXPECT_TRUE(hud().FailedLevel->active_self());
}

TEST_F(LevelTimers, NearlyEmptyBarFailsAfterItsThirdWait) {
    start_level(1);
    game::Timer& t = bar(0.05f);
    run(3.05);
    EXPECT_NEAR(t.imageFiller->fill_amount(), 0.02f, 1e-6f);
    run(3.0);
    EXPECT_FLOAT_EQ(t.imageFiller->fill_amount(), 0.f);
    run(12.2 - 6.05);
    EXPECT_FALSE(hud().FailedLevel->active_self());
    run(0.2);
    EXPECT_TRUE(hud().FailedLevel->active_self()); // the third wait ended at 9 s
}

TEST_F(LevelTimers, TimersStandStillWhileTheGameIsPaused) {
    start_level(1);
    TimeScript& c = clock(10.f);
    c.set_enabled(true);
    game::Timer& t = bar(1.f);
    run(1.0);
    hud().PauseScreen();
    float left = c.timeRemaining, fill = t.imageFiller->fill_amount();
    run(20.0);
    EXPECT_FLOAT_EQ(c.timeRemaining, left);
    EXPECT_FLOAT_EQ(t.imageFiller->fill_amount(), fill);
}

} // namespace
