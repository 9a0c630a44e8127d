// The desktop settings: look sensitivity, inverted look, fullscreen, usage
// statistics and the keyboard keys, stored at once; the settings panel's key capture.
#include <gtest/gtest.h>

#include <cmath>

#include "core_test_support.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/frontend/player_settings.h"
#include "game/frontend/settings_panels.h"

namespace {
namespace ps = game::PlayerSettings;

// Key capture is kept in the PlayerSettings functions and not in the world, so a capture left
// waiting by one test would swallow a key in the next. SetUp cancels it.
class PlayerSettings : public game_test::Fresh {
  protected:
    void SetUp() override {
        Fresh::SetUp();
        ps::cancel_capture();
    }
};

TEST_F(PlayerSettings, DefaultsOnAFreshInstallation) {
    EXPECT_FLOAT_EQ(ps::look_sensitivity(), 1.f);
    EXPECT_FALSE(ps::invert_look());
    EXPECT_FALSE(ps::fullscreen());
    EXPECT_EQ(ps::key_for("Interact"), "E");
    EXPECT_EQ(ps::key_for("Pause"), "Escape");
    // action_for() is the reverse lookup of key_for(). A key that drives no action gives an empty
    // optional instead of an empty name.
    EXPECT_EQ(ps::action_for("Space"), "HoldFill");
    EXPECT_EQ(ps::action_for("Q"), std::nullopt);
}

TEST_F(PlayerSettings, LookSensitivityStaysInItsRange) {
    // Finite values are clamped to 0.2 to 3, so 5 reads as 3 and -1 as 0.2. NaN and infinity are
    // not clamped but read as the default 1.
    const struct {
        float stored, read;
    } cases[] = {{0.5f, 0.5f}, {5.f, 3.f}, {0.f, 0.2f}, {-1.f, 0.2f}, {NAN, 1.f}, {INFINITY, 1.f}};
    for (const auto& c : cases) {
        prefs().set_float("LookSensitivity", c.stored); // as a damaged or edited store would hold it
        EXPECT_FLOAT_EQ(ps::look_sensitivity(), c.read) << c.stored;
    }
    // The setter clamps before it writes, so the store itself holds 3 and not 9.
    ps::set_look_sensitivity(9.f);
    EXPECT_FLOAT_EQ(prefs().get_float("LookSensitivity"), 3.f);
}

TEST_F(PlayerSettings, ReboundKeySurvivesARestartAndNoKeyDrivesTwoActions) {
    // Traced through: Interact moves from E to F, and Pause takes the freed E. Confirm then asks
    // for F and gets it, while Interact receives Confirm's old key, Return. Escape is left without
    // an action.
    ASSERT_TRUE(ps::rebind("Interact", "F"));
    EXPECT_EQ(prefs().get_string("Key.Interact"), "F");
    ASSERT_TRUE(ps::rebind("Pause", "E"));   // E is free now
    ASSERT_TRUE(ps::rebind("Confirm", "F")); // taken by Interact: they swap
    eng::Prefs::reopen();
    EXPECT_EQ(ps::key_for("Confirm"), "F");
    EXPECT_EQ(ps::key_for("Interact"), "Return");
    EXPECT_EQ(ps::key_for("Pause"), "E");
    EXPECT_EQ(ps::action_for("Escape"), std::nullopt);
    // An unknown action and an empty key name are both refused, which rebind() reports by
    // returning false.
    EXPECT_FALSE(ps::rebind("Dance", "G"));
    EXPECT_FALSE(ps::rebind("Interact", ""));
    prefs().set_string("Key.MoveBack", ""); // damaged: the default
    EXPECT_EQ(ps::key_for("MoveBack"), "S");
    ps::reset_keys();
    EXPECT_EQ(ps::key_for("Confirm"), "Return");
}

TEST_F(PlayerSettings, PanelCapturesTheNextKeyAndEscapeCancels) {
    eng::GameObject& panel = eng::create_object("Panel");
    // Kept inactive until the fields are assigned, because the component fills in its captions and
    // slider when the panel becomes active.
    panel.set_active(false);
    auto& key_button = eng::create_object("KeyInteract", &panel).add_component<eng::ui::Button>();
    auto& caption = eng::create_object("Value", &panel).add_component<eng::ui::Text>();
    auto& invert = eng::create_object("Invert", &panel).add_component<eng::ui::Button>();
    auto& look = eng::create_object("Look", &panel).add_component<eng::ui::Slider>();
    auto& stats = eng::create_object("Analytics", &panel).add_component<eng::ui::Button>();
    auto& controls = panel.add_component<game::ControlsSetting>();
    controls.analytics = &stats;
    controls.keys.push_back({"Interact", &key_button, &caption});
    controls.invertLook = &invert;
    controls.lookSensitivity = &look;
    panel.set_active(true);
    EXPECT_EQ(caption.text, "Use: E");
    EXPECT_FLOAT_EQ(look.value(), 1.f);

    key_button.simulate_click();
    EXPECT_EQ(ps::capturing(), "Interact");
    // The result says whether the capture took the key. Escape counts as taken even though it only
    // ends the capture and leaves the binding as it was.
    EXPECT_TRUE(ps::offer_key("Escape"));
    EXPECT_EQ(ps::key_for("Interact"), "E") << "Escape cancels";
    EXPECT_FALSE(ps::offer_key("G")) << "no capture waits";

    key_button.simulate_click();
    // The caption follows the capture state once a frame, so a frame must pass before its text is
    // compared.
    w().run_frames(1);
    EXPECT_NE(caption.text.find("press a key"), std::string::npos);
    EXPECT_TRUE(ps::offer_key("G"));
    w().run_frames(1);
    EXPECT_EQ(caption.text, "Use: G");

    invert.simulate_click();
    look.set_value(2.5f);
    // Statistics count as on while the key is missing, so the first click stores 0. The default of
    // 1 in the check keeps a missing key from passing as off.
    stats.simulate_click();
    EXPECT_EQ(prefs().get_int("InvertLook"), 1);
    EXPECT_EQ(prefs().get_int("AnalyticsEnabled", 1), 0) << "analytics off, stored at once";
    EXPECT_FLOAT_EQ(prefs().get_float("LookSensitivity"), 2.5f);

    key_button.simulate_click();
    // Closing the panel must end the capture it started, or the next key pressed in the game would
    // be bound to Interact.
    panel.set_active(false);
    EXPECT_EQ(ps::capturing(), "") << "a closed panel does not keep the next key";
}

} // namespace

namespace {

TEST_F(PlayerSettings, WindowTogglesAreOffByDefaultAndFollowTheirPreferenceBothWays) {
    eng::GameObject& panel = eng::create_object("Panel");
    panel.set_active(false);
    auto& controls = panel.add_component<game::ControlsSetting>();
    struct Row {
        const char* pref;
        eng::ui::Button* button;
        eng::ui::Text* text;
    } rows[] = {{"DragToLook", nullptr, nullptr}, {"ShowFrameRate", nullptr, nullptr}};
    // The rows are added while the panel is still inactive, so the buttons are connected and the
    // captions filled in when it opens.
    for (Row& r : rows) {
        r.button = &eng::create_object(r.pref, &panel).add_component<eng::ui::Button>();
        r.text = &eng::create_object("Value", &r.button->game_object()).add_component<eng::ui::Text>();
        controls.toggles.push_back({r.pref, r.button, r.text});
    }
    panel.set_active(true);
    for (Row& r : rows) {
        SCOPED_TRACE(r.pref);
        EXPECT_EQ(r.text->text, "Off");
        r.button->simulate_click();
        EXPECT_EQ(prefs().get_int(r.pref, 0), 1) << "stored at once";
        w().run_frames(1);
        EXPECT_EQ(r.text->text, "On");
        // The preference is changed behind the button's back. The caption has to be read from the
        // store each frame, not from a state that the button keeps.
        prefs().set_int(r.pref, 0); // F3 in the window
        w().run_frames(1);
        EXPECT_EQ(r.text->text, "Off");
    }
}

} // namespace
