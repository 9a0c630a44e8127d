// The console's game verbs on the real gameplay scene: taps that honour what
// a player could tap, held controls, text, sliders, input, preferences, level
// selection and the game's state fields.
#include "app/console.h"
#include "core_test_support.h"
#include "engine/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui.h"

namespace {
using namespace game_test;
using app::Json;

// Sends command lines to an app::Console and compares its JSON replies with the scene, the
// preferences and the input state behind them. SetUp builds the gameplay scene before it registers
// the verbs, so a test can send commands at once. The helpers ok, error and state all go through
// run_cmd and each pick one field out of the reply. The play test registers the scenes and lets
// the verb load the level; the others call start_level first and then work on the HUD that it
// leaves.
class ConsoleGameVerbs : public GameplayScene {
  protected:
    void SetUp() override {
        GameplayScene::SetUp();
        app::register_verbs();
    }
    Json run_cmd(const std::string& line) { return console.execute(line); }
    // A reply without an "ok" field counts as a failure.
    bool ok(const std::string& line) { return run_cmd(line).value("ok", false); }
    // The default is true here, the opposite of ok(), so a reply that lacks the field fails the
    // expectation instead of passing for a refusal. A missing message comes back as an empty
    // string, in which the callers' find() then finds nothing.
    std::string error(const std::string& line) {
        Json r = run_cmd(line);
        EXPECT_FALSE(r.value("ok", true)) << line;
        return r.value("error", "");
    }
    // A path without a value gives a null Json, which equals none of the numbers, strings or
    // booleans the tests compare it with.
    Json state(const std::string& path) { return run_cmd("state " + path).value("value", Json()); }
    app::Console console;
};

TEST_F(ConsoleGameVerbs, PlayStartsALevelAndTheStateShowsIt) {
    content::register_scenes(w());
    EXPECT_TRUE(ok("play 11"));
    EXPECT_EQ(w().active_scene()->build_index(), 3);
    // SelectedLevel counts from zero, so level 11 is stored as 10.
    EXPECT_EQ(prefs().get_int("SelectedLevel"), 10);
    // The scene is already active after the command; these frames let the level set itself up
    // before its state is read.
    console.advance_frames(12);
    EXPECT_EQ(state("level.number"), 11);
    EXPECT_EQ(state("progress.level_number"), 11);
    EXPECT_EQ(state("progress.PlayerProgress"), 11);
    EXPECT_EQ(state("progress.cash"), 100);
    EXPECT_EQ(state("progress.data_manager_cash"), 100);
    EXPECT_EQ(state("progress.gas"), 200.0);
    EXPECT_EQ(state("progress.unlocked_levels"), 1);
    // The scenario's number is not the level's: level 11 runs Level_13.
    EXPECT_EQ(state("level.scenario"), "Level_13");
    EXPECT_EQ(state("level.planned_scenario"), "Level_13");
    EXPECT_EQ(state("hud.completed"), false);
    EXPECT_EQ(state("hud.texts.cash.0"), "100");
    // The night shift opens with its conversation: no objective and no controls yet.
    EXPECT_FALSE(console.evaluate("hud.active contains objectivesPopUp"));
    EXPECT_FALSE(console.evaluate("hud.active contains controls"));
    // Below the range, above it, a fraction, a word and no argument at all: each must be refused.
    for (const char* bad : {"play 0", "play 13", "play 2.5", "play x", "play"})
        EXPECT_FALSE(ok(bad)) << bad;
}

TEST_F(ConsoleGameVerbs, ClickTapsOnlyWhatAPlayerCouldTap) {
    start_level(2);
    // The button itself is not blamed: the message names the inactive parent that hides it.
    EXPECT_NE(error("click HUD/levelCompleted/Next").find("'HUD/levelCompleted' is inactive"),
              std::string::npos);
    // A bare name that fits several objects is refused rather than resolved to one of them.
    EXPECT_NE(error("click OK").find("more than one object"), std::string::npos);
    EXPECT_NE(error("click HUD/nothing").find("no object"), std::string::npos);
    EXPECT_NE(error("click HUD/gameplay").find("has no button"), std::string::npos);
    complete_level();
    console.advance_frames(210);
    ASSERT_TRUE(console.evaluate("hud.active contains levelCompleted and hud.active contains rateUsPopUp"));
    // The expected text has no closing quote, so the covering object may be the popup or something
    // inside it.
    EXPECT_NE(error("click HUD/levelCompleted/DoubleReward").find("covered by 'HUD/rateUsPopUp"),
              std::string::npos);
    // Closing the rating popup uncovers the result panel, which is why the same DoubleReward tap
    // succeeds further down.
    EXPECT_TRUE(ok("click HUD/rateUsPopUp/Later"));
    // The result panel takes every touch: pausing behind it would unfreeze the level.
    EXPECT_NE(error("click HUD/gameplay/PauseButton").find("covered by 'HUD/levelCompleted"),
              std::string::npos);
    EXPECT_TRUE(ok("click HUD/levelCompleted/DoubleReward"));
    EXPECT_EQ(state("hud.texts.cash_reward"), "300");

    // The group sits on the panel, yet it decides whether the Next button inside can be tapped.
    // Each flag is put back before the next one is cleared, so each refusal has a single cause.
    auto& group = find("HUD/levelCompleted")->add_component<eng::ui::CanvasGroup>();
    group.interactable = false;
    EXPECT_NE(error("click HUD/levelCompleted/Next").find("not interactable"), std::string::npos);
    group.interactable = true;
    group.blocks_raycasts = false;
    EXPECT_NE(error("click HUD/levelCompleted/Next").find("lets touches through"), std::string::npos);
    group.blocks_raycasts = true;
    // With the group open again, the button's own flag is what refuses the tap.
    find("HUD/levelCompleted/Next")->get_component<eng::ui::Button>()->interactable = false;
    EXPECT_NE(error("click HUD/levelCompleted/Next").find("not interactable"), std::string::npos);
}

TEST_F(ConsoleGameVerbs, PressHoldsAControlUntilRelease) {
    start_level(1);
    EXPECT_TRUE(ok("click HUD/gameplay/PauseButton"));
    EXPECT_EQ(state("time_scale"), 0.0);
    auto* resume = find("HUD/pausePanel/Resume")->get_component<eng::ui::Button>();
    // Pressing alone must not resume the game: time_scale stays 0 until the release completes the
    // tap.
    EXPECT_TRUE(ok("press HUD/pausePanel/Resume"));
    EXPECT_TRUE(resume->is_pressed());
    EXPECT_FALSE(ok("press HUD/pausePanel/Resume")); // already held
    EXPECT_EQ(state("time_scale"), 0.0);
    EXPECT_TRUE(ok("release HUD/pausePanel/Resume")); // let go over it: a tap
    EXPECT_FALSE(resume->is_pressed());
    EXPECT_EQ(state("time_scale"), 1.0);
    // Nothing is held any more, so a second release is refused.
    EXPECT_FALSE(ok("release HUD/pausePanel/Resume"));
}

TEST_F(ConsoleGameVerbs, TypeAndSlideWorkTheirControls) {
    start_level(1);
    eng::GameObject& hud_root = *find("HUD");
    eng::GameObject& name = eng::ui::create_ui_object("NameField", &hud_root);
    auto& field = name.add_component<eng::ui::InputField>();
    std::string confirmed;
    // The listener holds a reference to the local string, so the field must not outlive it.
    field.on_end_edit.add_authored([&](const std::string& t) { confirmed = t; });
    eng::GameObject& vol = eng::ui::create_ui_object("Volume", &hud_root);
    // Offsets the slider by 400 units so that the two new controls do not share one spot.
    eng::ui::rect_of(vol).anchored_position = {0.f, -400.f};
    auto& slider = vol.add_component<eng::ui::Slider>();

    // The text runs to the end of the line, space included, and typing also ends the edit, which
    // fires on_end_edit.
    EXPECT_TRUE(ok("type NameField Sam Driver"));
    EXPECT_EQ(field.text(), "Sam Driver");
    EXPECT_EQ(confirmed, "Sam Driver");
    EXPECT_TRUE(ok("slide Volume 0.25"));
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    // The reply carries the value that was applied, 1.0, not the 7 that was asked for.
    EXPECT_EQ(run_cmd("slide Volume 7").value("value", 0.0), 1.0); // clamped like a drag
    EXPECT_FALSE(ok("slide Volume loud"));
    field.interactable = false;
    EXPECT_FALSE(ok("type NameField x"));
    eng::destroy(&name); // before `confirmed` goes out of scope
}

TEST_F(ConsoleGameVerbs, KeysAxesAndPreferences) {
    start_level(1);
    EXPECT_TRUE(ok("key Fire down"));
    EXPECT_TRUE(eng::input::key_held("Fire"));
    EXPECT_TRUE(ok("key Fire up"));
    EXPECT_FALSE(eng::input::key_held("Fire"));
    EXPECT_FALSE(ok("key Fire sideways"));
    EXPECT_TRUE(ok("axis Horizontal 0.5"));
    EXPECT_FLOAT_EQ(eng::input::get_axis_raw("Horizontal"), 0.5f);

    EXPECT_TRUE(ok("setpref cash int 250"));
    EXPECT_EQ(prefs().get_int("cash"), 250);
    EXPECT_TRUE(ok("setpref gas float 187.5"));
    EXPECT_FLOAT_EQ(prefs().get_float("gas"), 187.5f);
    EXPECT_TRUE(ok("setpref UserName string \"Sam Driver\""));
    EXPECT_EQ(prefs().get_string("UserName"), "Sam Driver");
    // In order: a fraction for an int, a number above the 32-bit limit of 2147483647, an unknown
    // type, a number above the float limit of about 3.4e38, and a missing value.
    for (const char* bad : {"setpref cash int 2.5", "setpref cash int 3000000000", "setpref cash bool 1",
                            "setpref gas float 1e39", "setpref cash int"})
        EXPECT_FALSE(ok(bad)) << bad;
    // Still the 250 set above: the refused commands left the preference alone.
    EXPECT_EQ(state("progress.cash"), 250);
}

} // namespace
