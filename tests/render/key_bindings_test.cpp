// The window's key table follows the keys stored by the settings panel: a
// rebound key drives its action (and shows on its button) from the next
// call, also after a restart, and the old key no longer does.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL.h>

#include <filesystem>

#include "app/window/key_bindings.h"
#include "engine/data_dir.h"
#include "engine/prefs.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "game/frontend/player_settings.h"

namespace {
using app::window::Action;

struct KeyTable : ::testing::Test {
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "roadside-keys-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        dir = tmpl;
        eng::set_data_dir(dir);
        eng::Prefs::reopen();
    }
    void TearDown() override {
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
    for (const auto& c : cases)
        EXPECT_EQ(app::window::action_for_key(SDL_GetKeyName(c.key)), c.action) << SDL_GetKeyName(c.key);
    EXPECT_EQ(app::window::action_for_key("Q"), std::nullopt);
    EXPECT_EQ(app::window::key_label(Action::Pause), "Esc");
}

TEST_F(KeyTable, ReboundKeyDrivesItsActionAfterARestart) {
    game::PlayerSettings::begin_capture("Interact");
    EXPECT_TRUE(app::window::take_key_for_rebinding(SDL_GetKeyName(SDLK_f)));
    EXPECT_FALSE(app::window::take_key_for_rebinding("E")) << "only one key per capture";
    eng::Prefs::reopen();
    EXPECT_EQ(app::window::action_for_key("F"), Action::Interact);
    EXPECT_EQ(app::window::action_for_key("E"), std::nullopt);
    EXPECT_EQ(app::window::key_name(Action::Interact), "F");

    eng::World world;
    eng::GameObject& canvas = eng::create_object("HUD");
    canvas.add_component<eng::ui::Canvas>();
    eng::GameObject& use = eng::ui::create_ui_object("interactButton", &canvas);
    use.add_component<eng::ui::Button>();
    EXPECT_EQ(app::window::key_hint(*use.get_component<eng::ui::Button>()), "F");
}

} // namespace
