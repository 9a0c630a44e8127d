// The menu's popups and panels answer the keyboard as their buttons say:
// Enter presses a popup's OK, Escape closes the top panel.
#include <gtest/gtest.h>

#include "../game/core_test_support.h"
#include "app/window/key_bindings.h"
#include "app/window/key_targets.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "game/frontend/ui_handler_main_menu.h"

namespace {
using app::window::Action;

// Each test gets its own world with scene 1 loaded and the menu's buttons wired, so key lookups
// have real buttons to find.
class MenuKeys : public game_test::Fresh {
  protected:
    void SetUp() override {
        Fresh::SetUp();
        world = std::make_unique<eng::World>();
        content::register_scenes(w());
        w().load_scene(1);
        // Wiring may finish some frames after the load; the cap of 300 frames makes a menu that
        // never wires fail the assert below instead of looping forever.
        for (int i = 0; i < 300 && !menu().buttonsWired(); ++i)
            w().run_frames(1);
        ASSERT_TRUE(menu().buttonsWired());
        run(0.5);
        // Closed here so that it can't answer the keys in place of the panel a test opens.
        menu().dailyReward.targetPopup->set_active(false);
    }
    game::UIHandlerMainMenu& menu() { return *game::UIHandlerMainMenu::Instance; }
};

TEST_F(MenuKeys, EnterAndEscapePressEveryPopupsOkButton) {
    for (const char* name : {"DailyRewardPopup", "AdsNotAvailablePopup", "NotEnoughCashPopup", "ComingSoon"}) {
        SCOPED_TRACE(name);
        eng::GameObject* root = w().find_any(std::string("Menu/") + name);
        ASSERT_TRUE(root);
        root->set_active(true);
        run(1.0);
        eng::GameObject* ok = root->find("Card/OK");
        ASSERT_TRUE(ok);
        auto* button = ok->get_component<eng::ui::Button>();
        EXPECT_EQ(app::window::target_button(Action::Confirm), button);
        EXPECT_EQ(app::window::key_target(Action::Pause), button);
        // Enter and Escape both lead to this button, but its badge names only Enter.
        EXPECT_EQ(app::window::key_badge(*button), "Enter");
        // Closed before the next pass, so the popups are checked one at a time.
        root->set_active(false);
    }
}

TEST_F(MenuKeys, EscapeIsTheCharacterPanelsBack) {
    menu().playerSelection.targetPopup->set_active(true);
    run(1.0);
    EXPECT_EQ(app::window::key_target(Action::Pause), menu().playerSelection.backToModeSelection.get());
}

} // namespace
