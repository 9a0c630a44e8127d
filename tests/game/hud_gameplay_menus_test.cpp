// The gameplay menus: name and avatar kept for the next scene, the win and
// lose popups' level numbers, the settings popup opened from the pause
// panel while the game stands still, the panels' order, and the result
// panel's double reward.
#include <gtest/gtest.h>

#include "core_test_support.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/stack_layer.h"
#include "game/core/data_manager.h"
#include "game/hud/gameplay_ui_handler.h"
#include "platform/ads.h"

namespace {
using State = game::GameplayUIHandler::State;

// Tests call start() first, because it waits until the handler exists and its buttons are wired.
// menus() reads the static Instance anew on each call, so it keeps up with a scene load; a
// reference taken from it before a load must not be used after.
class GameplayMenus : public game_test::GameplayScene {
  protected:
    void start(int level = 2) {
        start_level(level);
        ASSERT_TRUE(game::GameplayUIHandler::Instance);
        run(0.1);
        ASSERT_TRUE(menus().buttonsWired()) << "the scene starts with the name popup closed";
    }
    game::GameplayUIHandler& menus() { return *game::GameplayUIHandler::Instance; }
    eng::ui::Button& button(std::string_view path) { return *find(path)->get_component<eng::ui::Button>(); }
    // Turns the time into steps at 60 a second, so 10.0 allows up to 600, and stops as soon as the
    // object is active. An object already active costs no step.
    bool run_until_active(std::string_view path, double seconds) {
        for (int i = 0; i < int(seconds * 60.0) && !active(path); ++i)
            w().step(w().fixed_step);
        return active(path);
    }
};

TEST_F(GameplayMenus, NameAndAvatarAreKeptForTheNextScene) {
    start();
    auto& popup = menus().enterNameAndAvatar;
    popup.targetPopup->set_active(true);
    popup.field->focus();
    popup.field->set_text("Sam");
    popup.field->end_edit();
    EXPECT_EQ(prefs().get_string("UserName"), "Sam");
    EXPECT_EQ(menus().setting.name->text, "Sam");
    popup.selectBtns[2]->simulate_click();
    EXPECT_EQ(prefs().get_int("PlayerAvatarNum"), 2);
    for (size_t i = 0; i < popup.selectIcons.size(); ++i)
        EXPECT_EQ(popup.selectIcons[i]->active_self(), i == 2);
    popup.continueBtn->simulate_click();
    EXPECT_EQ(prefs().get_string("IsRegistered"), "true");
    run(0.5);
    EXPECT_FALSE(popup.targetPopup->active_self());

    // The load replaces the handler, so popup is not touched below; menus() gives the new one,
    // which has to fill itself from the stored name and number.
    w().load_scene(3);
    run(0.2);
    EXPECT_EQ(menus().setting.name->text, "Sam");
    EXPECT_EQ(menus().enterNameAndAvatar.field->text(), "Sam");
    EXPECT_EQ(menus().setting.avatar->sprite, menus().setting.avatars[2]);
    // The settings' picture shows the chosen avatar, as its button does.
    menus().setting.targetPopup->set_active(true);
    run(0.1);
    EXPECT_EQ(menus().setting.avatar->color,
              menus().enterNameAndAvatar.selectBtns[2]->game_object().get_component<eng::ui::Image>()->color);
}

TEST_F(GameplayMenus, WinAndLosePopupsChangeTheLevelNumberOnlyForNext) {
    // raise is added to the stored number 4: winning and going Next gives 5, the other five cases
    // stay at 4. scene is the build index active at the end; 3 is the gameplay scene these menus
    // live in, which losing with Next is expected to show.
    const struct {
        bool win;
        State state;
        int raise;
        int scene;
    } cases[] = {{true, State::Next, 1, 2},    {true, State::Replay, 0, 2}, {true, State::Home, 0, 1},
                 {false, State::Replay, 0, 2}, {false, State::Home, 0, 1},  {false, State::Next, 0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.win ? "win " : "lose ") << static_cast<int>(c.state));
        world = std::make_unique<eng::World>();
        // The number is 4 although start() plays level 2, so the checks also need start() to leave
        // this key alone.
        prefs().set_int("LevelNumber", 4);
        start();
        auto& m = menus();
        m.start_routine(c.win ? m.HandleGameWinPopup(false, c.state) : m.HandleGameLosePopup(false, c.state));
        run(0.5);
        // The number is looked at 0.5 s in and the scene at 2.5 s, so a number raised later than
        // that first half second fails here.
        EXPECT_EQ(prefs().get_int("LevelNumber"), 4 + c.raise) << "before the load";
        run(2.0);
        EXPECT_EQ(w().active_scene()->build_index(), c.scene);
    }
}

TEST_F(GameplayMenus, SettingsOpenAndCloseFromThePausePanel) {
    start();
    button("HUD/gameplay/PauseButton").simulate_click();
    // Game time stands still from here, so the half seconds below pass on unscaled time alone, and
    // a popup animated on game time would stay where it is.
    EXPECT_FLOAT_EQ(eng::time().time_scale, 0.f);
    run(0.5);
    menus().menuBtns.settingBtn->simulate_click();
    run(0.5);
    EXPECT_TRUE(menus().setting.targetPopup->active_self());
    menus().setting.musicSlider->set_value(0.25f);
    EXPECT_FLOAT_EQ(prefs().get_float("MusicLevel"), 0.25f);
    menus().setting.closeBtn->simulate_click();
    run(0.5);
    EXPECT_FALSE(menus().setting.targetPopup->active_self()) << "closes though the game is paused";
    EXPECT_FLOAT_EQ(eng::time().time_scale, 0.f);
}

// A tap at the centre of a button, as a finger would: reaches whatever is on top there.
std::string top_at(eng::ui::Button& b) {
    // Gives the path of the widget that takes a press at the button's centre, or an empty string
    // where there is none. A panel or child widget that gets the press first gives a different
    // path.
    eng::ui::Widget* w = eng::ui::hit_test(b.screen_rect().center());
    return w ? w->game_object().path() : "";
}

TEST_F(GameplayMenus, SettingsOpenedFromThePausePanelAreOnTopAndTakeTheTaps) {
    start();
    button("HUD/gameplay/PauseButton").simulate_click();
    run(0.5);
    menus().menuBtns.settingBtn->simulate_click();
    run(0.5);
    eng::ui::Button& close = *menus().setting.closeBtn;
    EXPECT_EQ(top_at(close), close.game_object().path()) << "not behind the pause panel";
    EXPECT_EQ(&eng::ui::top_panel()->game_object(), menus().setting.targetPopup.get());
    // The press goes in at a screen position and not through the button, so it closes the popup
    // only if nothing lies over the button.
    const glm::vec2 c = close.screen_rect().center();
    eng::ui::pointer_down(c);
    eng::ui::pointer_up(c);
    run(0.5);
    EXPECT_FALSE(menus().setting.targetPopup->active_self());
    EXPECT_TRUE(hud().pausePanel->active_self()) << "back on the pause panel";
}

TEST_F(GameplayMenus, TheResultPanelClosesTheStepsToolPanelAndIsOnTop) {
    start(1);
    ASSERT_TRUE(find("HUD/fillingUI"));
    find("HUD/fillingUI")->set_active(true); // the storage's fill panel, left open
    complete_level();
    ASSERT_TRUE(run_until_active("HUD/levelCompleted", 10.0));
    EXPECT_FALSE(find("HUD/fillingUI")->active_self());
    eng::ui::Button& next = button("HUD/levelCompleted/Next");
    EXPECT_EQ(top_at(next), next.game_object().path());
}

TEST_F(GameplayMenus, TheDoubleRewardIsOfferedOncePerShowingOfTheResult) {
    start();
    complete_level();
    ASSERT_TRUE(run_until_active("HUD/levelCompleted", 10.0));
    run(5.0); // past the interstitial
    eng::GameObject& offer = *find("HUD/levelCompleted/DoubleReward");
    ASSERT_TRUE(offer.active_self());
    platform::ads::Service::primary().queue_outcome(platform::ads::Outcome::Earned);
    // Read after the panel has opened, when the level's own reward is already paid, so the rise
    // checked below comes from the offer.
    const int cash = dm().GetCash();
    button("HUD/levelCompleted/DoubleReward").simulate_click();
    ASSERT_TRUE(run_until_active("HUD/cashRewardPopUp", 10.0));
    EXPECT_GT(dm().GetCash(), cash);
    EXPECT_FALSE(offer.active_self()) << "taken once, the offer goes";
    button("HUD/cashRewardPopUp/OK").simulate_click();
    run(0.5);
    EXPECT_FALSE(offer.active_self());
    hud().levelCompleted->set_active(false); // the panel shown anew (the next level's)
    hud().levelCompleted->set_active(true);
    // No step is run after the switch, so the offer has to come back as part of the panel's
    // activation.
    EXPECT_TRUE(offer.active_self());
}

} // namespace
