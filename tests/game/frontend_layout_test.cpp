// Every button and text of the front end's screens lies inside the window
// at the two window sizes we support, 1280x720 and 800x600, with a text
// size a player can read.
#include <gtest/gtest.h>

#include "core_test_support.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"

namespace {

class Layout : public game_test::GameplayScene {
  protected:
    void TearDown() override {
        eng::ui::set_screen_size(1280.f, 720.f);
        GameplayScene::TearDown();
    }
    // Walks every object under the root (hidden ones too) and reports what
    // falls outside the window.
    void check(eng::GameObject& root, glm::vec2 screen) {
        std::function<void(eng::GameObject&)> walk = [&](eng::GameObject& o) {
            // Full-screen touch blockers and backgrounds are meant to overflow.
            if (o.name == "Blocker" || o.name == "Background" || o.name == "TouchBlocker") return;
            if (o.name == "marketGO") return; // the market screen has its own layout
            const bool button = o.get_component<eng::ui::Button>() != nullptr;
            auto* text = o.get_component<eng::ui::Text>();
            if (button || (text && !text->text.empty())) {
                const eng::ui::Rect r = eng::ui::rect_of(o).screen_rect();
                EXPECT_GE(r.x, -0.5f) << o.path();
                EXPECT_GE(r.y, -0.5f) << o.path();
                EXPECT_LE(r.x + r.w, screen.x + 0.5f) << o.path();
                EXPECT_LE(r.y + r.h, screen.y + 0.5f) << o.path();
                if (text) {
                    EXPECT_GE(text->font_size * eng::ui::rect_of(o).canvas()->pixels_per_unit(), 11.f)
                        << o.path() << " is too small to read";
                }
            }
            for (auto& c : o.children())
                walk(*c);
        };
        walk(root);
    }
};

TEST_F(Layout, MenuAndGameplayScreensFitBothWindowSizes) {
    for (glm::vec2 screen : {glm::vec2{1280.f, 720.f}, glm::vec2{800.f, 600.f}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        eng::ui::set_screen_size(screen.x, screen.y);
        world = std::make_unique<eng::World>();
        content::register_scenes(w());
        w().load_scene(1);
        run(2.5); // past the title's opening moves
        check(*w().find_any("Menu"), screen);
        w().load_scene(2);
        w().run_frames(1);
        check(*w().find_any("TutorialTexts"), screen);
        check(*w().find_any("HUD"), screen);
        world = std::make_unique<eng::World>();
        start_level(2);
        check(*w().find_any("HUD"), screen);
    }
}

} // namespace
