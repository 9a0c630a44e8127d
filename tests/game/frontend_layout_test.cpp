// Every button and text of the front end's screens lies inside the window
// at the two window sizes we support, 1280x720 and 800x600, with a text
// size a player can read; and on each front-end panel no two controls (or a
// control and a label not its own) cover each other, nor does the tutorial's
// hint show through the pause panel.
#include <gtest/gtest.h>

#include "core_test_support.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/hud/ui_binding.h"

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

// What a player points at or reads on a panel: buttons, sliders with their
// handles, and texts that are no button's caption.
std::vector<eng::GameObject*> panel_items(eng::GameObject& root) {
    std::vector<eng::GameObject*> out;
    std::function<void(eng::GameObject&, bool)> walk = [&](eng::GameObject& o, bool in_button) {
        const bool button = o.get_component<eng::ui::Button>() != nullptr;
        auto* text = o.get_component<eng::ui::Text>();
        const bool handle = o.name == "Handle" && o.parent() && o.parent()->get_component<eng::ui::Slider>();
        if (button || handle || o.get_component<eng::ui::Slider>() ||
            (text && !text->text.empty() && !in_button))
            out.push_back(&o);
        for (auto& c : o.children())
            walk(*c, in_button || button);
    };
    walk(root, false);
    return out;
}

bool inside(const eng::GameObject* o, const eng::GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

bool overlap(const eng::ui::Rect& a, const eng::ui::Rect& b) {
    const float eps = 0.5f; // touching edges are fine
    return a.x + eps < b.x + b.w && b.x + eps < a.x + a.w && a.y + eps < b.y + b.h && b.y + eps < a.y + a.h;
}

TEST_F(Layout, NoTwoControlsOfAFrontEndPanelOverlap) {
    const struct {
        bool menu; // else the gameplay scene's menus
        const char* path;
    } panels[] = {
        {true, "Menu/TitlePanel"},
        {true, "Menu/ModePanel"},
        {true, "Menu/LevelPanel"},
        {true, "Menu/CharacterPanel/Card"},
        {true, "Menu/SettingsPopup/Card"},
        {true, "Menu/NameAndAvatar/Card"},
        {true, "Menu/FortuneWheelPopup/Card"},
        {true, "Menu/RateUsPopup/Card"},
        {true, "Menu/DailyRewardPopup/Card"},
        {true, "Menu/WatchAdPopup/Card"},
        {true, "Menu/AdsNotAvailablePopup/Card"},
        {true, "Menu/NotEnoughCashPopup/Card"},
        {true, "Menu/ComingSoon/Card"},
        {false, "HUD/SettingsPopup/Card"},
        {false, "HUD/NameAndAvatar/Card"},
        {false, "HUD/GameRateUsPopup/Card"},
        {false, "HUD/GameWatchAdPopup/Card"},
        {false, "HUD/GameAdsNotAvailablePopup/Card"},
        {false, "HUD/GameNotEnoughCashPopup/Card"},
        {false, "HUD/GameWinPopup/Card"},
        {false, "HUD/GameLosePopup/Card"},
    };
    for (bool menu : {true, false}) {
        world = std::make_unique<eng::World>();
        if (menu) {
            content::register_scenes(w());
            w().load_scene(1);
            run(2.5);
        } else {
            start_level(2);
        }
        // The menu's panels leave the cash bar in the corner uncovered.
        if (menu) {
            for (const char* card :
                 {"Menu/TitlePanel", "Menu/ModePanel", "Menu/LevelPanel", "Menu/CharacterPanel/Card"}) {
                EXPECT_FALSE(overlap(eng::ui::rect_of(*w().find_any(card)).screen_rect(),
                                     eng::ui::rect_of(*w().find_any("Menu/CashBar")).screen_rect()))
                    << card << " covers the cash bar";
            }
        }
        // Slider handles move: both ends of every slider.
        for (float end : {0.f, 1.f})
            for (const auto& panel : panels) {
                if (panel.menu != menu) continue;
                SCOPED_TRACE(testing::Message() << panel.path << ", sliders at " << end);
                eng::GameObject* root = w().find_any(panel.path);
                ASSERT_TRUE(root);
                const std::vector<eng::GameObject*> items = panel_items(*root);
                for (eng::GameObject* o : items)
                    if (auto* s = o->get_component<eng::ui::Slider>()) s->set_normalized_value(end);
                ASSERT_GT(items.size(), 1u);
                for (size_t i = 0; i < items.size(); ++i)
                    for (size_t j = i + 1; j < items.size(); ++j) {
                        eng::GameObject *a = items[i], *b = items[j];
                        if (inside(a, b) || inside(b, a)) continue;
                        // Two free labels may share a line box (a title and its subtitle).
                        if (a->get_component<eng::ui::Text>() && b->get_component<eng::ui::Text>()) continue;
                        EXPECT_FALSE(
                            overlap(eng::ui::rect_of(*a).screen_rect(), eng::ui::rect_of(*b).screen_rect()))
                            << a->path() << " and " << b->path();
                    }
            }
    }
}

// The tutorial's hint lies under the HUD; while the pause panel (a popup) is
// open it is hidden so that it never shows through the panel.
TEST_F(Layout, TutorialHintHidesWhileThePausePanelIsOpen) {
    world = std::make_unique<eng::World>();
    content::register_scenes(w());
    w().load_scene(2);
    w().run_frames(2);
    eng::GameObject* texts = w().find_any("TutorialTexts");
    auto* hud = w().find_object_of_type<game::UIBinding>();
    ASSERT_TRUE(texts && hud && hud->pausePanel);
    auto alpha = [&] {
        auto* group = texts->get_component<eng::ui::CanvasGroup>();
        return group ? group->alpha : 1.f;
    };
    EXPECT_EQ(alpha(), 1.f);
    for (bool paused : {true, false, true}) {
        hud->pausePanel->set_active(paused);
        w().run_frames(1);
        EXPECT_EQ(alpha(), paused ? 0.f : 1.f) << (paused ? "paused" : "resumed");
    }
}

// While the refuelling panel (or its result) is open, every hint box stands
// clear of it, at both window sizes; closed, the hint is back in the middle.
TEST_F(Layout, TutorialHintStandsClearOfTheRefuellingPanel) {
    for (glm::vec2 screen : {glm::vec2{1280.f, 720.f}, glm::vec2{1920.f, 1080.f}}) {
        SCOPED_TRACE(screen.x);
        eng::ui::set_screen_size(screen.x, screen.y);
        world = std::make_unique<eng::World>();
        content::register_scenes(w());
        w().load_scene(2);
        w().run_frames(2);
        eng::GameObject* texts = w().find_any("TutorialTexts");
        eng::GameObject* panel = w().find_any("HUD/Refueling/RefuelingPanel");
        eng::GameObject* result = w().find_any("HUD/Refueling/RefuelingResult");
        ASSERT_TRUE(texts && panel && result);
        for (eng::GameObject* open : {panel, result}) {
            open->set_active(true);
            for (auto& step : texts->children()) {
                step->set_active(true);
                w().run_frames(1);
                EXPECT_FALSE(
                    overlap(eng::ui::rect_of(*step).screen_rect(), eng::ui::rect_of(*open).screen_rect()))
                    << step->name << " under " << open->name;
                const eng::ui::Rect r = eng::ui::rect_of(*step).screen_rect();
                EXPECT_GE(r.x, 0.f) << step->name << " off the left edge";
                step->set_active(false);
            }
            open->set_active(false);
        }
        eng::GameObject& step = *texts->children()[4];
        step.set_active(true);
        w().run_frames(1);
        const eng::ui::Rect r = eng::ui::rect_of(step).screen_rect();
        EXPECT_NEAR(r.x + r.w / 2.f, screen.x / 2.f, 1.f) << "back in the middle once the panel closed";
    }
}

// The loading screen's title names where the player is going.
TEST_F(Layout, LoadingTitleNamesTheMenuOrTheStation) {
    const struct {
        bool home;
        const char* title;
    } cases[] = {{true, "Back to the menu"}, {false, "Loading the station"}, {true, "Back to the menu"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        world = std::make_unique<eng::World>();
        start_level(2);
        auto* hud = w().find_object_of_type<game::UIBinding>();
        ASSERT_TRUE(hud);
        if (c.home)
            hud->Home();
        else
            hud->Restart();
        w().run_frames(1);
        eng::GameObject* title = w().find_any("LoadingScreen/Panel/Title");
        ASSERT_TRUE(title);
        EXPECT_TRUE(title->active_in_hierarchy());
        EXPECT_EQ(title->get_component<eng::ui::Text>()->text, c.title);
    }
}

// Sprites are drawn as flat shapes: a picture named round (the wheel, the
// avatars, the ticks) must be drawn round, not as a square.
TEST_F(Layout, RoundPicturesAreDrawnRound) {
    world = std::make_unique<eng::World>();
    content::register_scenes(w());
    w().load_scene(1);
    run(2.5);
    int round = 0;
    std::function<void(eng::GameObject&)> walk = [&](eng::GameObject& o) {
        if (auto* img = o.get_component<eng::ui::Image>();
            img && img->sprite.find("round") != std::string::npos) {
            ++round;
            EXPECT_EQ(img->corners, eng::ui::Corners::Round) << o.path() << " shows " << img->sprite;
        }
        for (auto& c : o.children())
            walk(*c);
    };
    walk(*w().find_any("Menu"));
    EXPECT_GE(round, 1 + 4 + 4 + 12) << "the wheel, the avatars and their ticks, the level ticks";
}

} // namespace
