// The window's key table follows the keys stored by the settings panel: a
// rebound key drives its action (and shows on its button) from the next
// call, also after a restart, and the old key no longer does.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL.h>

#include <filesystem>

#include "app/window/desktop_input.h"
#include "app/window/key_bindings.h"
#include "engine/data_dir.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "game/frontend/player_settings.h"

namespace {
using app::window::Action;

// Gives each test an empty settings store in a folder of its own, so a key bound in one test
// cannot reach the next or the user's real settings.
struct KeyTable : ::testing::Test {
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the string must be writable and dir may
        // only be taken from it afterwards.
        std::string tmpl = (std::filesystem::temp_directory_path() / "roadside-keys-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        dir = tmpl;
        eng::set_data_dir(dir);
        // The folder has to be set first, since reopening is what makes the store use it.
        eng::Prefs::reopen();
    }
    void TearDown() override {
        // Close the store while its folder still exists; the folder is deleted last.
        eng::Prefs::close();
        eng::set_data_dir({});
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(KeyTable, DefaultsUseSdlKeyNames) {
    const struct {
        SDL_Keycode key;
        Action action;
    } cases[] = {{SDLK_e, Action::Interact},   {SDLK_SPACE, Action::HoldFill},
                 {SDLK_ESCAPE, Action::Pause}, {SDLK_RETURN, Action::Confirm},
                 {SDLK_x, Action::VirtualX},   {SDLK_w, Action::MoveForward},
                 {SDLK_d, Action::MoveRight}};
    // Looking keys up by SDL's own names ties the table to SDL's spelling, such as "Space" or
    // "Return".
    for (const auto& c : cases)
        EXPECT_EQ(app::window::action_for_key(SDL_GetKeyName(c.key)), c.action) << SDL_GetKeyName(c.key);
    EXPECT_EQ(app::window::action_for_key("Q"), std::nullopt);
    // The label is shorter than the name used for lookup, which is "Escape".
    EXPECT_EQ(app::window::key_label(Action::Pause), "Esc");
}

TEST_F(KeyTable, ReboundKeyDrivesItsActionAfterARestart) {
    game::PlayerSettings::begin_capture("Interact");
    // The first key ends the capture begun above, so the "E" that follows is refused and cannot
    // overwrite "F".
    EXPECT_TRUE(app::window::take_key_for_rebinding(SDL_GetKeyName(SDLK_f)));
    EXPECT_FALSE(app::window::take_key_for_rebinding("E")) << "only one key per capture";
    // Stands in for a restart: the new binding must come back from the store.
    eng::Prefs::reopen();
    EXPECT_EQ(app::window::action_for_key("F"), Action::Interact);
    EXPECT_EQ(app::window::action_for_key("E"), std::nullopt);
    EXPECT_EQ(app::window::key_name(Action::Interact), "F");

    eng::World world;
    eng::GameObject& canvas = eng::create_object("HUD");
    canvas.add_component<eng::ui::Canvas>();
    // Nothing but the object's name links this button to the Interact action here.
    eng::GameObject& use = eng::ui::create_ui_object("interactButton", &canvas);
    use.add_component<eng::ui::Button>();
    EXPECT_EQ(app::window::key_hint(*use.get_component<eng::ui::Button>()), "F");
}

} // namespace

// The window walks with whatever keys the settings bind to walking; the
// arrow keys always walk too.
TEST_F(KeyTable, AReboundWalkingKeyWalksAndTheOldOneNoLonger) {
    eng::World world;
    // Written straight to the store, without the settings panel's capture.
    eng::Prefs::get().set_string("Key.MoveForward", "I");
    app::window::DesktopInput input;
    input.set_view({1280, 720}, 1.f);
    // Feeds one key event, passes it on with before_step, as the window does ahead of a world
    // step, and returns the resulting walking axis.
    auto key = [&](SDL_Keycode sym, SDL_Scancode sc, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = sc;
        input.handle(e, false, false);
        input.before_step();
        return eng::input::get_axis_raw("Vertical");
    };
    const struct {
        SDL_Keycode sym;
        SDL_Scancode sc;
        float forward;
    } cases[] = {
        {SDLK_i, SDL_SCANCODE_I, 1.f}, {SDLK_w, SDL_SCANCODE_W, 0.f}, {SDLK_UP, SDL_SCANCODE_UP, 1.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        EXPECT_EQ(key(c.sym, c.sc, true), c.forward);
        // The release must bring the axis back to 0, or a held key would carry over into the next
        // case.
        EXPECT_EQ(key(c.sym, c.sc, false), 0.f);
    }
}

namespace {
// A binding can only hold a key the keyboard can name: every key name the settings accept is one
// SDL gives a key, and the keys of a desktop keyboard are all among them.
TEST(KeyNames, AreTheKeyboardsOwnNames) {
    for (const std::string& name : game::PlayerSettings::key_names()) {
        SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
        ASSERT_NE(code, SDLK_UNKNOWN) << name;
        EXPECT_EQ(SDL_GetKeyName(code), name);
    }
    for (SDL_Keycode code : {SDLK_a, SDLK_z, SDLK_0, SDLK_F1, SDLK_F12, SDLK_SPACE, SDLK_RETURN, SDLK_ESCAPE,
                             SDLK_TAB, SDLK_LSHIFT, SDLK_RCTRL, SDLK_LEFT, SDLK_KP_5, SDLK_SEMICOLON})
        EXPECT_TRUE(game::PlayerSettings::is_key_name(SDL_GetKeyName(code))) << SDL_GetKeyName(code);
}
} // namespace
