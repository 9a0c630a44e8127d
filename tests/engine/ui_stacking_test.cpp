// The interface's stacking rule: popups over result panels over tool panels
// over the rest, the panel opened last on top among equals; a result panel
// closes the tool panels left open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/stack_layer.h"
#include "ui_test_util.h"

using namespace ui_test;
using eng::ui::Stack;

namespace {

struct Stacking : ::testing::Test {
    eng::World world;
    ScreenGuard screen;
    eng::GameObject& hud = canvas("HUD");

    // A hidden full-screen panel of `stack` with one button in the middle.
    eng::GameObject& panel(const std::string& name, Stack stack, int* clicks) {
        auto& p = box(name, hud, 0, 0, 1920, 1080);
        p.add_component<eng::ui::Image>();
        auto& b = button_box(name + "Button", p, 860, 490, 200, 100);
        b.on_click.add_listener([clicks] { ++*clicks; });
        eng::ui::stack_panel(p, stack);
        p.set_active(false);
        return p;
    }
    static std::string top_at_centre() {
        eng::ui::Widget* w = eng::ui::hit_test({960, 540});
        return w ? w->game_object().name : "";
    }
    // The panels' names in the order they are drawn, back to front.
    static std::vector<std::string> drawn_panels() {
        std::vector<std::string> names;
        for (const eng::ui::DrawItem& d : eng::ui::collect_draw_items())
            if (d.widget->game_object().get_component<eng::ui::StackLayer>())
                names.push_back(d.widget->game_object().name);
        return names;
    }
};

} // namespace

TEST_F(Stacking, APanelOpenedFromAnotherIsOnTopWhateverItsPlaceInTheTree) {
    int settings_clicks = 0, pause_clicks = 0;
    // The settings popup is built before the pause panel (earlier sibling).
    eng::GameObject& settings = panel("Settings", Stack::Popup, &settings_clicks);
    eng::GameObject& pause = panel("Pause", Stack::Popup, &pause_clicks);
    pause.set_active(true);
    EXPECT_EQ(top_at_centre(), "PauseButton");
    settings.set_active(true); // opened from the pause panel
    EXPECT_EQ(top_at_centre(), "SettingsButton");
    EXPECT_EQ(drawn_panels(), (std::vector<std::string>{"Pause", "Settings"}));
    tap({960, 540});
    EXPECT_EQ(settings_clicks, 1);
    EXPECT_EQ(pause_clicks, 0);
    EXPECT_EQ(&eng::ui::top_panel()->game_object(), &settings);
    EXPECT_EQ(eng::ui::top_panel()->close_button(), nullptr) << "no button named to close it";
    settings.set_active(false);
    EXPECT_EQ(top_at_centre(), "PauseButton");
    EXPECT_EQ(&eng::ui::top_panel()->game_object(), &pause);
}

TEST_F(Stacking, KindsStackInOrderAndAResultClosesTheToolPanelsLeft) {
    int clicks = 0;
    // Built in the reverse of the rule's order, each later sibling on top by the tree alone.
    eng::GameObject& popup = panel("Popup", Stack::Popup, &clicks);
    eng::GameObject& result = panel("Result", Stack::Result, &clicks);
    eng::GameObject& tool = panel("Tool", Stack::Tool, &clicks);
    eng::GameObject& kept = panel("KeptTool", Stack::Tool, &clicks);
    eng::ui::stack_panel(kept, Stack::Tool).closes_with_result = false;
    eng::GameObject& step_popup = panel("StepPopup", Stack::Popup, &clicks);
    eng::ui::stack_panel(step_popup, Stack::Popup).closes_with_result = true;
    // A hint of the HUD, built last: it never covers a panel.
    auto& hint = image_box("Hint", hud, 800, 500, 300, 100);

    EXPECT_EQ(top_at_centre(), "Hint");
    tool.set_active(true);
    kept.set_active(true);
    EXPECT_EQ(top_at_centre(), "KeptToolButton");
    EXPECT_NE(eng::ui::covered_by(hint), nullptr);

    popup.set_active(true);
    step_popup.set_active(true);
    result.set_active(true); // the level ends while popups are up
    EXPECT_FALSE(tool.active_self()) << "the finished step's tool panel is closed";
    EXPECT_FALSE(step_popup.active_self()) << "and so is a popup about it";
    EXPECT_TRUE(kept.active_self());
    EXPECT_EQ(drawn_panels(), (std::vector<std::string>{"KeptTool", "Result", "Popup"}));
    EXPECT_EQ(top_at_centre(), "PopupButton");
    popup.set_active(false);
    EXPECT_EQ(top_at_centre(), "ResultButton");
}

TEST_F(Stacking, TheHigherCanvasKeepsItsPlaceAndNestedPanelsStayAboveTheirParent) {
    int clicks = 0;
    eng::GameObject& tool = panel("Tool", Stack::Tool, &clicks);
    tool.set_active(true);
    // A popup inside the tool panel, marked as a tool too: opened after it, above it.
    auto& inner = box("Inner", tool, 900, 500, 100, 100);
    inner.add_component<eng::ui::Image>();
    eng::ui::stack_panel(inner, Stack::Tool);
    EXPECT_EQ(top_at_centre(), "Inner");
    // A cover on a canvas drawn above the HUD stays above every HUD panel.
    eng::GameObject& top_canvas = canvas("Loading", 10);
    image_box("Cover", top_canvas, 0, 0, 1920, 1080);
    EXPECT_EQ(top_at_centre(), "Cover");
}
