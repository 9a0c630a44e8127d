/*
 * Checks the screen rectangles computed from anchors, pivots, offsets and parent scale. Anchors
 * and offsets count upwards from the bottom left, whereas the resulting rectangles count downwards
 * from the top left, so the expected y values are flipped. Layout is read straight after each
 * change, with no frame stepped, so it must reflect the current fields and screen size.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/ui.h"
#include "engine/world.h"
#include "ui_test_util.h"

using namespace eng;
using namespace eng::ui;

namespace {

// A hundredth of a pixel of slack takes up float rounding in the scaling and anchoring.
void expect_rect(const Rect& r, Rect want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 0.01f) << what;
    EXPECT_NEAR(r.y, want.y, 0.01f) << what;
    EXPECT_NEAR(r.w, want.w, 0.01f) << what;
    EXPECT_NEAR(r.h, want.h, 0.01f) << what;
}

struct LayoutCase {
    const char* name;
    std::function<void(RectTransform&)> set;
    Rect want; // on a 1920x1080 screen, one pixel per unit
};

} // namespace

TEST(UiLayout, AnchoredRectsOnTheCanvas) {
    ui_test::ScreenGuard screen;
    const LayoutCase cases[] = {
        {"centred default", [](RectTransform&) {}, {910, 490, 100, 100}},
        {"bottom-left corner",
         [](RectTransform& r) {
             // The flip in numbers: the bottom edge is 20 above the screen's bottom and the box is
             // 50 high, so its top is at 1080 - 20 - 50 = 1010.
             r.set_anchor({0, 0});
             r.pivot = {0, 0};
             r.anchored_position = {10, 20};
             r.size_delta = {200, 50};
         },
         {10, 1010, 200, 50}},
        {"top-right corner with inward offset",
         [](RectTransform& r) {
             // With the pivot at its own top-right corner the box ends 10 short of the right edge:
             // 1920 - 10 - 100 = 1810.
             r.set_anchor({1, 1});
             r.pivot = {1, 1};
             r.anchored_position = {-10, -10};
             r.size_delta = {100, 40};
         },
         {1810, 10, 100, 40}},
        {"stretched with margin", [](RectTransform& r) { r.stretch(20); }, {20, 20, 1880, 1040}},
        {"top bar stretched across",
         [](RectTransform& r) {
             // Along x the anchors span the parent and size_delta is added to that span, so 0
             // means the full 1920. Along y they coincide, so 100 is the height itself.
             r.anchor_min = {0, 1};
             r.anchor_max = {1, 1};
             r.pivot = {0.5f, 1};
             r.size_delta = {0, 100};
         },
         {0, 0, 1920, 100}},
        {"pivot offset moves the rect, not the anchor",
         [](RectTransform& r) {
             // The anchor stays at the centre (960, 540) and the box's bottom-left corner goes 100
             // above it, to y 440. Being 100 high, it starts at 340.
             r.pivot = {0, 0};
             r.anchored_position = {0, 100};
         },
         {960, 340, 100, 100}},
    };
    World w;
    auto& c = ui_test::canvas();
    for (const auto& tc : cases) {
        auto& o = create_ui_object(tc.name, &c);
        tc.set(*o.get_component<RectTransform>());
        expect_rect(o.get_component<RectTransform>()->screen_rect(), tc.want, tc.name);
    }
}

TEST(UiLayout, ChildrenFollowParentRectScaleAndPassThroughObjects) {
    ui_test::ScreenGuard screen;
    World w;
    auto& c = ui_test::canvas();
    auto& panel = create_ui_object("panel", &c);
    panel.get_component<RectTransform>()->size_delta = {400, 200}; // (760..1160) x (440..640) up
    // A plain object between the two passes the panel's rectangle through.
    auto& group = create_object("group", &panel);
    auto& left = create_ui_object("left", &group);
    auto* rt = left.get_component<RectTransform>();
    // Spans the left half of the panel's 400 and its full height. A zero size_delta adds nothing,
    // which leaves 200 by 200.
    rt->anchor_min = {0, 0};
    rt->anchor_max = {0.5f, 1};
    rt->size_delta = {0, 0};
    expect_rect(rt->screen_rect(), {760, 440, 200, 200}, "left half");

    panel.transform.local_scale = {2, 2, 1}; // about the panel's pivot (960, 540)
    // Distances from the pivot double: the left edge goes from 760 to 960 - 400 = 560 and the top
    // from 440 to 540 - 200 = 340.
    expect_rect(rt->screen_rect(), {560, 340, 400, 400}, "scaled parent");
    expect_rect(panel.get_component<RectTransform>()->screen_rect(), {560, 340, 800, 400}, "scaled panel");
    EXPECT_EQ(rt->rect_size(), glm::vec2(200, 200)); // sizes are before scaling
}

TEST(UiLayout, CanvasScalesReferenceResolutionToTheScreen) {
    World w;
    struct {
        glm::vec2 screen;
        float ppu;
    } cases[] = {
        {{1920, 1080}, 1.f},
        {{1280, 720}, 2.f / 3.f},
        {{3840, 2160}, 2.f},
        {{960, 1080}, 0.70710678f}, // half the width, full height: halfway in log space
    };
    // Canvas and box are made once and the screen changes under them, so the scale must be worked
    // out from the current size at each read.
    auto& c = ui_test::canvas();
    auto& o = create_ui_object("box", &c);
    for (auto& tc : cases) {
        ui_test::ScreenGuard screen(tc.screen.x, tc.screen.y);
        EXPECT_NEAR(c.get_component<Canvas>()->pixels_per_unit(), tc.ppu, 1e-5f) << tc.screen.x;
        Rect r = o.get_component<RectTransform>()->screen_rect();
        EXPECT_NEAR(r.w, 100 * tc.ppu, 1e-3f);
        // A centred box stays in the middle at every size, whatever the scale.
        EXPECT_NEAR(r.center().x, tc.screen.x / 2, 1e-3f);
        EXPECT_NEAR(r.center().y, tc.screen.y / 2, 1e-3f);
    }
    ui_test::ScreenGuard zero(0, 0); // a minimised window must not produce NaN layouts
    EXPECT_TRUE(std::isfinite(o.get_component<RectTransform>()->screen_rect().x));
}

TEST(UiLayout, AddingARectToAPlainObjectKeepsItsPlace) {
    ui_test::ScreenGuard screen;
    World w;
    auto& c = ui_test::canvas();
    auto& panel = ui_test::box("panel", c, 100, 100, 300, 200);
    auto& plain = create_object("plain", &panel);
    auto& img = plain.add_component<Image>();
    // Has to come before the screen_rect call below, which adds a RectTransform and would end the
    // situation tested here.
    auto items = collect_draw_items(); // laid out without a RectTransform of its own
    // Stops the test on an empty list, because the next line reads the first item.
    ASSERT_EQ(items.size(), 1u);
    expect_rect(items[0].rect, {100, 100, 300, 200}, "passes the parent through");
    expect_rect(img.screen_rect(), {100, 100, 300, 200}, "rect() added one that fills the parent");
    ASSERT_NE(plain.get_component<RectTransform>(), nullptr);
}
