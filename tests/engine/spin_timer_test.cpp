/*
 * Checks the countdown that decides when the wheel may be spun again. The tests replace the
 * timer's clock with a number they move by hand, and build the popup in a world of their own, so
 * hours pass without waiting. The time of the last spin travels through Prefs, which is what links
 * one world to the next across a simulated restart.
 */
#include "engine/spin_timer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/data_dir.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

class SpinTimerTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "roadside-spin-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        set_data_dir(dir);
        Prefs::reopen();
    }
    void TearDown() override {
        Prefs::close();
        set_data_dir({});
        fs::remove_all(dir);
    }

    // The wheel popup's timer with its text and button, as a scene builds it.
    struct Popup {
        SpinTimer* timer;
        ui::Text* text;
        ui::Button* button;
    };
    Popup popup(double wait = 3600) {
        Popup p{};
        // The objects are put together inside build(), so the timer has its text, button and clock
        // before the first step.
        world().build([&] {
            auto& o = create_object("wheel");
            p.text = &o.add_component<ui::Text>();
            p.button = &o.add_component<ui::Button>();
            p.button->interactable = false; // authored off: the timer decides
            p.timer = &o.add_component<SpinTimer>();
            p.timer->wait_seconds = wait;
            p.timer->countdown_text = p.text;
            p.timer->spin_button = p.button;
            // Reads the fixture's member at each call, so changing now moves the time for timers
            // that already exist.
            p.timer->clock = [this] { return now; };
        });
        return p;
    }

    fs::path dir;
    double now = 1'700'000'000.0;
};

} // namespace

TEST_F(SpinTimerTest, FirstRunIsDue) {
    World w;
    auto p = popup();
    w.step(1.f / 60);
    EXPECT_TRUE(p.timer->is_due());
    EXPECT_TRUE(p.button->interactable);
    EXPECT_EQ(p.text->text, "00:00:00");
}

TEST_F(SpinTimerTest, WaitSurvivesARestartAndReEnablesTheButtonOnce) {
    {
        // The world ends with this block, so the second popup can learn of the spin only from the
        // stored preference.
        World w;
        auto p = popup();
        p.timer->ResetTimer();
        EXPECT_FALSE(p.button->interactable);
        EXPECT_EQ(p.text->text, "01:00:00");
        EXPECT_EQ(Prefs::get().get_string("LastSpinTime"), "1700000000");
    }
    Prefs::reopen(); // the game is closed and started again 40 minutes later
    // 40 of the 60 minutes are over, which leaves the 00:20:00 expected below.
    now += 40 * 60;
    {
        World w;
        auto p = popup();
        w.step(1.f / 60);
        EXPECT_FALSE(p.timer->is_due());
        EXPECT_FALSE(p.button->interactable);
        EXPECT_EQ(p.text->text, "00:20:00");
        // Leaves half a second, shown as one, so the text never reads zero while the button is
        // still off.
        now += 20 * 60 - 0.5;
        w.step(1.f / 60);
        EXPECT_EQ(p.text->text, "00:00:01") << "rounded up";
        now += 0.5;
        w.step(1.f / 60);
        EXPECT_TRUE(p.button->interactable);
        EXPECT_EQ(p.text->text, "00:00:00");
        p.button->interactable = false; // the wheel starts spinning
        // The timer stays due during these frames, so it must switch the button on at the moment
        // the wait ends and not whenever it is due.
        w.run_frames(10);
        EXPECT_FALSE(p.button->interactable) << "not re-enabled during the spin";
        p.timer->ResetTimer(); // the spin ended
        EXPECT_FALSE(p.timer->is_due());
    }
}

TEST_F(SpinTimerTest, DamagedOrFutureStoredTimes) {
    Prefs::get().set_string("LastSpinTime", "yesterday");
    {
        World w;
        uint64_t seq = log::last_seq();
        auto p = popup();
        w.run_frames(5);
        EXPECT_TRUE(p.timer->is_due());
        EXPECT_TRUE(p.button->interactable);
        // Five frames with the same unreadable text must give one log line, not five.
        EXPECT_EQ(log::since(seq).size(), 1u) << "reported once";
        EXPECT_TRUE(log::contains_since(seq, "'yesterday' is not a time"));
    }
    // std::to_string writes a double with six decimals, here "1700864000.000000", so the timer has
    // to accept a fraction as well.
    Prefs::get().set_string("LastSpinTime", std::to_string(now + 10 * 86400)); // the clock was set back
    {
        World w;
        auto p = popup(3600);
        w.step(1.f / 60);
        // The wait is capped at its full length; taken literally, the stored time would mean ten
        // days and an hour.
        EXPECT_EQ(p.timer->seconds_left(), 3600);
        EXPECT_FALSE(p.button->interactable);
    }
}

TEST(SpinTimerFormat, CountdownText) {
    // 59.2 is rounded up to 60 seconds and so shows a minute. Hours go on past 24 and may take
    // three digits, while negative values and NaN show zero.
    struct {
        double s;
        const char* want;
    } cases[] = {{0, "00:00:00"},           {-5, "00:00:00"},    {59.2, "00:01:00"},
                 {3661, "01:01:01"},        {86400, "24:00:00"}, {100 * 3600.0, "100:00:00"},
                 {std::nan(""), "00:00:00"}};
    for (auto& tc : cases)
        EXPECT_EQ(format_countdown(tc.s), tc.want) << tc.s;
}
