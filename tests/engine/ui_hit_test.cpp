/*
 * Asks hit_test which widget lies under a screen point and compares the name or address of the
 * answer. Coordinates run in pixels from the top left of the screen. The table-driven test varies
 * one scene and always probes the same point, while the other two build their own canvases to
 * check sort order and clipping.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/ui.h"
#include "engine/world.h"
#include "ui_test_util.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Two overlapping images under a panel: `below` (100..300) and `above`
// (200..400), a later sibling, so `above` is on top where they overlap.
struct HitScene {
    // The order of the members matters: the screen size is set first, then the world is made, and
    // only then the objects that live in it.
    ui_test::ScreenGuard screen;
    World w;
    GameObject& canvas = ui_test::canvas();
    GameObject& panel = ui_test::box("panel", canvas, 0, 0, 1920, 1080);
    Image& below = ui_test::image_box("below", panel, 100, 100, 200, 200);
    // Covers the whole panel but draws nothing, so a case can hide or group the upper image
    // through it without touching the lower one.
    GameObject& top_holder = ui_test::box("holder", panel, 0, 0, 1920, 1080);
    Image& above = ui_test::image_box("above", top_holder, 200, 200, 200, 200);
};

struct HitCase {
    const char* name;
    std::function<void(HitScene&)> change;
    const char* want; // name of the hit object at (250, 250), or "" for none
};

} // namespace

TEST(UiHitTest, TopMostRaycastTargetWins) {
    // Each entry makes one change and names the widget then expected at (250, 250), which lies
    // inside both images. The sibling index of 5 is beyond the panel's two children and is
    // expected to mean last place.
    const HitCase cases[] = {
        {"later sibling is on top", [](HitScene&) {}, "above"},
        {"inactive object is skipped", [](HitScene& s) { s.above.game_object().set_active(false); }, "below"},
        {"inactive parent hides it", [](HitScene& s) { s.top_holder.set_active(false); }, "below"},
        {"disabled image is skipped", [](HitScene& s) { s.above.set_enabled(false); }, "below"},
        {"raycast target off lets it through", [](HitScene& s) { s.above.raycast_target = false; }, "below"},
        {"group that does not block lets touches through",
         [](HitScene& s) { s.top_holder.add_component<CanvasGroup>().blocks_raycasts = false; }, "below"},
        {"group with alpha 0 still blocks",
         [](HitScene& s) { s.top_holder.add_component<CanvasGroup>().alpha = 0; }, "above"},
        {"non-interactable group still blocks",
         [](HitScene& s) { s.top_holder.add_component<CanvasGroup>().interactable = false; }, "above"},
        {"disabled group has no effect",
         [](HitScene& s) {
             // The group would let the touch through to the lower image if it were enabled;
             // disabling it must cancel that.
             auto& g = s.top_holder.add_component<CanvasGroup>();
             g.blocks_raycasts = false;
             g.set_enabled(false);
         },
         "above"},
        {"inner group ignoring parents blocks again",
         [](HitScene& s) {
             // The panel's group alone would leave nothing to hit. The inner group cuts itself off
             // from it, so the upper image answers again while the lower one stays transparent to
             // touches.
             s.panel.add_component<CanvasGroup>().blocks_raycasts = false;
             s.top_holder.add_component<CanvasGroup>().ignore_parent_groups = true;
         },
         "above"},
        {"non-blocking group on the panel hides both",
         [](HitScene& s) { s.panel.add_component<CanvasGroup>().blocks_raycasts = false; }, ""},
        {"moving the lower one last puts it on top",
         [](HitScene& s) { s.below.game_object().set_sibling_index(5); }, "below"},
        {"disabled canvas draws and hits nothing",
         [](HitScene& s) { s.canvas.get_component<Canvas>()->set_enabled(false); }, ""},
        {"a child draws over its parent",
         [](HitScene& s) { ui_test::image_box("child", s.above.game_object(), 0, 0, 100, 100); }, "child"},
    };
    for (const auto& tc : cases) {
        // Built anew for each case, since the changes are not undone.
        HitScene s;
        tc.change(s);
        Widget* hit = hit_test({250, 250});
        // No hit becomes an empty name, so the cases that expect nothing go through the same
        // comparison.
        EXPECT_EQ(hit ? hit->game_object().name : std::string(), tc.want) << tc.name;
    }
}

TEST(UiHitTest, CanvasSortOrderBeatsHierarchyOrder) {
    ui_test::ScreenGuard screen;
    World w;
    auto& front = ui_test::canvas("Front", 5);
    // Being created later would put it on top if hierarchy order decided; its sort order of -1
    // against 5 must win.
    auto& back = ui_test::canvas("Back", -1); // created later, but sorted below
    ui_test::image_box("front_img", front, 0, 0, 100, 100);
    ui_test::image_box("back_img", back, 0, 0, 100, 100);
    EXPECT_EQ(hit_test({50, 50})->game_object().name, "front_img");
    // Now -2 against -1. The next query has to see the new order without a frame in between.
    front.get_component<Canvas>()->sort_order = -2;
    EXPECT_EQ(hit_test({50, 50})->game_object().name, "back_img");
    EXPECT_EQ(hit_test({150, 50}), nullptr);
}

TEST(UiHitTest, WidgetsOutsideACanvasOrAScrollViewportAreNotHit) {
    ui_test::ScreenGuard screen;
    World w;
    auto& loose = create_object("loose");
    ui_test::image_box("no_canvas", loose, 0, 0, 100, 100);
    EXPECT_EQ(hit_test({50, 50}), nullptr);

    auto& c = ui_test::canvas();
    auto& view = ui_test::box("view", c, 0, 0, 200, 200);
    view.add_component<ScrollView>().raycast_target = false;
    auto& inside = ui_test::image_box("row", view, 0, 150, 200, 100); // half below the viewport
    // The row spans 150 to 250 and the viewport ends at 200, so 175 is inside both and 225 is in
    // the row only.
    EXPECT_EQ(hit_test({100, 175}), &inside);
    EXPECT_EQ(hit_test({100, 225}), nullptr) << "clipped by the viewport";
    // With clipping off, the part that hangs out of the viewport can be hit again.
    view.get_component<ScrollView>()->clip = false;
    EXPECT_EQ(hit_test({100, 225}), &inside);
}
