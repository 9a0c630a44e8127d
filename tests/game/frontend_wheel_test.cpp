// The fortune wheel: the prize of every stop angle, the disc's end angle,
// a picture that matches the prize table, the spin timer across restarts
// and the prize credited to the cash balance.
#include <gtest/gtest.h>

#include <cmath>

#include "core_test_support.h"
#include "engine/spin_timer.h"
#include "engine/ui/rect_transform.h"
#include "game/frontend/fortune_wheel.h"
#include "game/frontend/ui_handler_main_menu.h"

namespace {

// Two clocks matter here: run() advances game time, which drives the spin, while the wait for the
// next free spin uses the wall clock. The fixture replaces the latter with its own field, so it
// moves only when a test changes it.
class FortuneWheel : public game_test::Fresh {
  protected:
    // Also serves as the restart within a test. It looks up the wheel again, since the old pointer
    // dies with the old world, and opens the wheel panel so that its components run.
    void open_menu() {
        world = std::make_unique<eng::World>();
        content::register_scenes(w());
        w().load_scene(1);
        w().run_frames(1);
        wheel = w().find_object_of_type<game::FortuneWheelManager>(true);
        ASSERT_TRUE(wheel);
        game::UIHandlerMainMenu::Instance->spinWheel.targetPopup->set_active(true);
    }
    void SetUp() override {
        Fresh::SetUp();
        // Installed before the menu is built, so that the spin timer sees the test's time from its
        // first frame.
        eng::set_wall_clock([this] { return clock; });
        open_menu();
    }
    void TearDown() override {
        // The installed function captures this fixture, so it must be removed before the fixture
        // is destroyed.
        eng::set_wall_clock(nullptr);
        Fresh::TearDown();
    }
    // A spin that stops at `stop` degrees (one of the twelve stop angles).
    void spin_to(float stop) {
        // Calling TurnWheel() directly bypasses the button and its daily wait, so tests can spin
        // repeatedly. The end angle is set after it so that the test's value stands: stop 30 gives
        // -1830, five full turns and 30 degrees.
        wheel->TurnWheel();
        wheel->_finalAngle = -(stop + 1800.f);
    }
    float disc_angle() { return wheel->Circle->transform.local_euler_angles().z; }

    double clock = 1.9e9;
    game::FortuneWheelManager* wheel = nullptr;
};

TEST_F(FortuneWheel, EveryStopAnglePaysItsPrize) {
    const struct {
        float stop;
        int prize;
    } cases[] = {{30, 100},  {60, 300},  {90, 700},  {120, 100}, {150, 200}, {180, 900},
                 {210, 100}, {240, 300}, {270, 500}, {300, 100}, {330, 200}, {360, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stop);
        spin_to(c.stop);
        run(4.1);
        EXPECT_FALSE(wheel->_isStarted);
        EXPECT_EQ(wheel->coinsEarned->text, std::to_string(c.prize));
        ASSERT_TRUE(wheel->message);
        EXPECT_EQ(wheel->message->text, "You won " + std::to_string(c.prize) + "!");
        // After a spin the end angle is reduced to more than -360 and at most 0. Stop 30 leaves
        // -30, and stop 360 leaves 0.
        EXPECT_GT(wheel->_startAngle, -360.f);
        EXPECT_LE(wheel->_startAngle, 0.f);
    }
}

TEST_F(FortuneWheel, EndAnglesOfTheTwoEdgeCases) {
    spin_to(360.f); // -2160 reduces to (minus) zero
    run(4.1);
    EXPECT_EQ(wheel->coinsEarned->text, "1000");
    wheel->_startAngle = 0.f;
    spin_to(30.f);
    run(4.1);
    EXPECT_FLOAT_EQ(wheel->_startAngle, -30.f);
    EXPECT_EQ(wheel->coinsEarned->text, "100");
    // The angle may be reported in another turn, for example as 330. The remainder ignores full
    // turns: 330 + 1830 = 2160 is six of them, which gives 0.
    EXPECT_NEAR(std::remainder(disc_angle() - -1830.f, 360.f), 0.f, 1e-3f) << "the disc ends at -1830";
}

TEST_F(FortuneWheel, SpinLastsFourSecondsOfGameTimeAtAnyFrameRate) {
    for (float step : {1.f / 60.f, 1.f / 20.f}) {
        SCOPED_TRACE(step);
        w().fixed_step = step;
        spin_to(90.f);
        run(3.9);
        EXPECT_TRUE(wheel->_isStarted);
        // In the second round this also shows that a new spin clears the 700 left by the first.
        EXPECT_EQ(wheel->coinsEarned->text, "0");
        EXPECT_FALSE(wheel->spinItBtn->interactable) << "no second spin while one runs";
        run(0.2);
        EXPECT_EQ(wheel->coinsEarned->text, "700");
    }
}

TEST_F(FortuneWheel, PictureMatchesThePrizeTable) {
    // After a turn by the end angle a, the sector at the top of the disc
    // must show prize_for_angle(a).
    eng::GameObject& disc = *wheel->Circle;
    // For k = 3 the turn is -90 degrees, so y becomes -p.x and the leftmost label comes to the
    // top. Its text must equal prize_for_angle(-90).
    for (int k = 0; k < 12; ++k) {
        const int a = -30 * k;
        const float turn = glm::radians(static_cast<float>(a));
        std::string top;
        float best = -1e9f;
        for (auto& child : disc.children()) {
            auto* prize = child->get_component_in_children<eng::ui::Text>();
            if (!prize) continue; // the wedge lines
            const glm::vec2 p = eng::ui::rect_of(*child).anchored_position;
            // Counter-clockwise on screen for positive angles (y up).
            const float y = p.x * std::sin(turn) + p.y * std::cos(turn);
            if (y > best) {
                best = y;
                top = prize->text;
            }
        }
        EXPECT_EQ(top, std::to_string(game::FortuneWheelManager::prize_for_angle(a))) << "end angle " << a;
    }
}

TEST_F(FortuneWheel, PrizeIsCreditedAndTheNextFreeSpinWaitsAcrossARestart) {
    const int cash = game::DataManager::Get().GetCash();
    EXPECT_TRUE(wheel->spinItBtn->interactable) << "a first spin is free";
    run(0.1);
    EXPECT_EQ(wheel->timerForSpin->countdown_text->text, "Ready now") << "no zero countdown";
    spin_to(270.f);
    run(4.1);
    // The wall clock stood still while the wheel turned, so the countdown shows the full 24 hours
    // exactly.
    EXPECT_EQ(wheel->timerForSpin->countdown_text->text, "24:00:00");
    EXPECT_EQ(game::DataManager::Get().GetCash(), cash + 500);
    EXPECT_EQ(game::UIHandlerMainMenu::Instance->cashDataCenter.cash[0]->text, std::to_string(cash + 500));
    EXPECT_FALSE(wheel->spinItBtn->interactable);
    // Only the wall clock moves, as if the game had been closed for an hour. The timer must work
    // from the stored spin time, not from time spent playing.
    clock += 3600.0;
    eng::Prefs::reopen();
    open_menu();
    run(0.1);
    EXPECT_FALSE(wheel->spinItBtn->interactable) << "an hour later, after a restart";
    // Now 25 hours have passed since the spin. The button must come back while the menu is open,
    // without building it again.
    clock += 24 * 3600.0;
    run(0.1);
    EXPECT_TRUE(wheel->spinItBtn->interactable);
}

} // namespace
