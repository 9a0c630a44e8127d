/*
 * Simulates a finger or mouse on small hand-built canvases and checks which widget reacts and what
 * it reports. Pointer events go in at screen pixels and widgets answer during the call, while
 * results that depend on time, such as a held control or a drag amount, need world frames stepped
 * in between. Listeners bump counters that the checks then read. A World has to exist before the
 * objects are created, and each test lifts the pointer again so that no press is left over.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/input.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "ui_test_util.h"

using namespace eng;
using namespace eng::ui;

namespace {

// The button covers x 100 to 300 and y 100 to 200, so (150, 150) hits it and (600, 600) lands on
// the bare panel. Members are built from top to bottom: the world must come before canvas and the
// boxes, which are created in it. The listeners capture `this`, so a scene has to stay where it
// was built; a copy's button would go on counting in the original.
struct ButtonScene {
    ui_test::ScreenGuard screen;
    World w;
    GameObject& canvas = ui_test::canvas();
    GameObject& panel = ui_test::box("panel", canvas, 0, 0, 1920, 1080);
    Button& ok = ui_test::button_box("OK", panel, 100, 100, 200, 100);
    int clicks = 0, presses = 0, releases = 0;
    ButtonScene() {
        ok.on_click.add_listener([this] { ++clicks; });
        ok.on_press.add_listener([this] { ++presses; });
        ok.on_release.add_listener([this] { ++releases; });
    }
};

// A hold-to-fill control as the refuelling panel uses it: counts the frames
// during which it is held.
struct FillControl : Widget {
    bool held = false;
    int frames_held = 0;
    bool handles_pointer() const override { return true; }
    void on_pointer_down(const PointerEvent&) override { held = true; }
    void on_pointer_up(const PointerEvent&) override { held = false; }
    // Pointer events merely flip `held`; the counting happens here, once per frame, so the total
    // depends on the frames run between down and up and not on the number of events.
    void update() override {
        if (held) ++frames_held;
    }
};

} // namespace

// A click needs both the press and the release on the button. The release event follows the press
// alone: sliding off still gives one release but no click, and a press that began elsewhere gives
// neither.
TEST(UiButton, ClicksOnReleaseOverTheSameButtonOnly) {
    struct Case {
        const char* name;
        std::function<void(ButtonScene&)> change;
        glm::vec2 down, up;
        int clicks, presses, releases;
    } cases[] = {
        {"tap", [](ButtonScene&) {}, {150, 150}, {150, 150}, 1, 1, 1},
        {"slide off before release", [](ButtonScene&) {}, {150, 150}, {600, 600}, 0, 1, 1},
        {"release over it after pressing elsewhere", [](ButtonScene&) {}, {600, 600}, {150, 150}, 0, 0, 0},
        {"not interactable",
         [](ButtonScene& s) { s.ok.interactable = false; },
         {150, 150},
         {150, 150},
         0,
         0,
         0},
        {"group not interactable",
         [](ButtonScene& s) { s.panel.add_component<CanvasGroup>().interactable = false; },
         {150, 150},
         {150, 150},
         0,
         0,
         0},
        {"covered by a later image",
         [](ButtonScene& s) { ui_test::image_box("popup", s.panel, 0, 0, 1920, 1080); },
         {150, 150},
         {150, 150},
         0,
         0,
         0},
        {"tap on its label still clicks",
         [](ButtonScene& s) {
             // The label fills the button and is a raycast target, so it lies between the finger
             // and the button. The press must pass from the child up to the button that owns it.
             auto& label = ui_test::box("label", s.ok.game_object(), 0, 0, 200, 100).add_component<Text>();
             label.raycast_target = true;
         },
         {150, 150},
         {150, 150},
         1,
         1,
         1},
    };
    for (auto& tc : cases) {
        // A new scene for each case keeps the counters at zero and stops one case's change from
        // reaching the next.
        ButtonScene s;
        tc.change(s);
        pointer_down(tc.down);
        // The halfway move makes the slide a real one: from (150, 150) to (600, 600) it passes
        // (375, 375), already off the button. For a tap it stays on the same point.
        pointer_move((tc.down + tc.up) * 0.5f);
        pointer_up(tc.up);
        EXPECT_EQ(s.clicks, tc.clicks) << tc.name;
        EXPECT_EQ(s.presses, tc.presses) << tc.name;
        EXPECT_EQ(s.releases, tc.releases) << tc.name;
    }
}

// Listeners added with add_authored survive remove_all_listeners, while those from add_listener
// go. After two taps the authored count is therefore 2 and the scene's own count stays at 1.
TEST(UiButton, RemoveAllListenersKeepsAuthoredOnes) {
    ButtonScene s;
    int authored = 0;
    s.ok.on_click.add_authored([&] { ++authored; });
    ui_test::tap({150, 150});
    EXPECT_EQ(authored, 1);
    EXPECT_EQ(s.clicks, 1);
    s.ok.on_click.remove_all_listeners();
    ui_test::tap({150, 150});
    EXPECT_EQ(authored, 2);
    EXPECT_EQ(s.clicks, 1) << "run-time listener was removed";
}

TEST(UiButton, ThrowingListenerIsLoggedAndOthersStillRun) {
    ButtonScene s;
    s.ok.on_click.add_listener([] { throw std::runtime_error("boom"); });
    int after = 0;
    s.ok.on_click.add_listener([&] { ++after; });
    // Taken before the tap, so that an earlier log line containing the same word cannot satisfy
    // the check.
    uint64_t seq = log::last_seq();
    ui_test::tap({150, 150});
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log::contains_since(seq, "boom"));
}

// The reason names the object that blocks the button, which may be an ancestor: hiding the panel
// reports the panel's path, not the button's.
TEST(UiButton, WhyNotClickableNamesTheReason) {
    struct Case {
        const char* name;
        std::function<void(ButtonScene&)> change;
        std::string want;
    } cases[] = {
        {"clickable", [](ButtonScene&) {}, ""},
        {"inactive parent", [](ButtonScene& s) { s.panel.set_active(false); }, "'Canvas/panel' is inactive"},
        {"inactive itself", [](ButtonScene& s) { s.ok.game_object().set_active(false); },
         "'Canvas/panel/OK' is inactive"},
        {"component disabled", [](ButtonScene& s) { s.ok.set_enabled(false); }, "button is disabled"},
        {"not interactable", [](ButtonScene& s) { s.ok.interactable = false; }, "button is not interactable"},
        {"group not interactable",
         [](ButtonScene& s) { s.panel.add_component<CanvasGroup>().interactable = false; },
         "canvas group on 'Canvas/panel' is not interactable"},
        {"group lets touches through",
         [](ButtonScene& s) { s.panel.add_component<CanvasGroup>().blocks_raycasts = false; },
         "canvas group on 'Canvas/panel' lets touches through"},
        {"canvas disabled", [](ButtonScene& s) { s.canvas.get_component<Canvas>()->set_enabled(false); },
         "canvas on 'Canvas' is disabled"},
        {"moved off the canvas", [](ButtonScene& s) { s.ok.game_object().set_parent(nullptr); },
         "not under a Canvas"},
    };
    for (auto& tc : cases) {
        ButtonScene s;
        tc.change(s);
        EXPECT_EQ(why_not_clickable(s.ok), tc.want) << tc.name;
        // click() must refuse with the same words and fire on_click only when there is no reason.
        // The count is read after both calls, so it also shows that asking why_not_clickable()
        // does not click.
        EXPECT_EQ(click(s.ok), tc.want) << tc.name;
        EXPECT_EQ(s.clicks, tc.want.empty() ? 1 : 0) << tc.name;
    }
}

TEST(UiButton, CoveredByFindsWhatWouldTakeTheTap) {
    ButtonScene s;
    EXPECT_EQ(covered_by(s.ok), nullptr);
    // Added to the canvas after the panel, the popup is a later sibling and is drawn over the
    // panel and its button.
    auto& popup = ui_test::image_box("popup", s.canvas, 0, 0, 1920, 1080);
    EXPECT_EQ(covered_by(s.ok), &popup);
}

TEST(UiPointer, HoldControlStaysHeldAcrossFramesUntilRelease) {
    ui_test::ScreenGuard screen;
    World w;
    auto& c = ui_test::canvas();
    auto& fill_obj = ui_test::box("fill", c, 0, 0, 200, 200);
    fill_obj.add_component<Image>();
    auto& fill = fill_obj.add_component<FillControl>();
    w.step(1.f / 60); // start()

    pointer_down({100, 100});
    w.run_frames(10);
    pointer_move({500, 500}); // sliding off does not let go
    w.run_frames(5);
    EXPECT_TRUE(fill.held);
    pointer_up({500, 500});
    w.run_frames(5);
    EXPECT_FALSE(fill.held);
    // 10 frames before the slide and 5 after it; the 5 frames run after the release add nothing.
    EXPECT_EQ(fill.frames_held, 15);
}

TEST(UiPointer, ButtonHiddenWhileHeldReleases) {
    ButtonScene s;
    pointer_down({150, 150});
    EXPECT_TRUE(s.ok.is_pressed());
    // Hiding an ancestor ends the press inside this call, with no frame stepped. Showing it again
    // does not revive the press, so the later pointer_up brings neither a second release nor a
    // click.
    s.panel.set_active(false);
    EXPECT_EQ(s.releases, 1);
    EXPECT_FALSE(s.ok.is_pressed());
    s.panel.set_active(true);
    pointer_up({150, 150});
    EXPECT_EQ(s.releases, 1);
    EXPECT_EQ(s.clicks, 0) << "the press ended when it was hidden";
}

TEST(UiPointer, ScrollDragTakesThePointerFromAButton) {
    ButtonScene s;
    auto& view = ui_test::box("view", s.canvas, 0, 0, 400, 400);
    auto& sv = view.add_component<ScrollView>();
    // The content is 1400 high in a view of 400, which leaves 1000 px to scroll. A drag of 55 px
    // from the top thus moves the position from 1 to 0.945.
    sv.content_size = {400, 1400};
    // The false keeps the button's local placement. As the view starts at the screen's corner, the
    // button stays at (100, 100) and the press still hits it.
    s.ok.game_object().set_parent(&view, false);
    sv.set_normalized_position({0, 1});

    pointer_down({150, 150});
    pointer_move({150, 155}); // under the threshold: still a press
    EXPECT_TRUE(s.ok.is_pressed());
    pointer_move({150, 100}); // finger up 50 px: content moves up, view scrolls down
    EXPECT_FALSE(s.ok.is_pressed());
    pointer_up({150, 100});
    EXPECT_EQ(s.clicks, 0);
    EXPECT_EQ(s.releases, 1);
    // Movement before the drag began (5 px) does not scroll; the 55 px after it do.
    EXPECT_NEAR(sv.normalized_position().y, 1.f - 55.f / 1000.f, 1e-4f);
}

TEST(UiPointer, FeedPointerDrivesDispatchAndThePrimaryPointer) {
    ButtonScene s;
    // feed_pointer takes a position and whether the pointer is down; press, move and release
    // follow from how successive calls differ. The move to (160, 150) stays on the button, so
    // lifting there clicks.
    feed_pointer({150, 150}, true);
    EXPECT_TRUE(input::pointer_held());
    EXPECT_TRUE(pointer_over_ui());
    EXPECT_EQ(pressed_widget(), &s.ok);
    feed_pointer({160, 150}, true);
    feed_pointer({160, 150}, false);
    EXPECT_FALSE(input::pointer_held());
    EXPECT_EQ(s.clicks, 1);
    feed_pointer({900, 900}, true);
    EXPECT_FALSE(pointer_over_ui()) << "pressed on the 3D view";
    feed_pointer({900, 900}, false);
}

TEST(UiJoystick, WritesAxesWhileHeldAndZeroOnReleaseOrHide) {
    ui_test::ScreenGuard screen;
    World w;
    auto& c = ui_test::canvas();
    auto& stick_obj = ui_test::box("stick", c, 100, 700, 300, 300); // centre (250, 850)
    auto& stick = stick_obj.add_component<Joystick>();
    stick.radius = 100;

    // 50 px right of the centre with a radius of 100 gives 0.5.
    pointer_down({300, 850});
    w.step(1.f / 60);
    EXPECT_FLOAT_EQ(input::get_axis_raw("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(input::get_axis_raw("Vertical"), 0.f);
    pointer_move({250, 600}); // far up: limited to the unit circle, up is positive
    EXPECT_FLOAT_EQ(input::get_axis_raw("Horizontal"), 0.f);
    EXPECT_FLOAT_EQ(input::get_axis_raw("Vertical"), 1.f);
    pointer_up({250, 600});
    EXPECT_EQ(input::get_axis_raw("Vertical"), 0.f);

    // Pressed again so that hiding finds the stick in use, at -0.5. The axis must drop to zero at
    // once, or the player would walk on with no control on screen.
    pointer_down({200, 850});
    EXPECT_FLOAT_EQ(input::get_axis_raw("Horizontal"), -0.5f);
    stick_obj.set_active(false); // the controls layer hides mid-walk
    EXPECT_EQ(input::get_axis_raw("Horizontal"), 0.f);
    pointer_move({350, 850});
    EXPECT_EQ(input::get_axis_raw("Horizontal"), 0.f) << "a hidden joystick writes nothing";
    pointer_up({350, 850});
}

// The push beyond the dead zone is stretched back to 0..1 and then raised to the response. At 60
// px: (0.6 - 0.2) / 0.8 = 0.5, squared 0.25. Exactly 20 px still gives 0, 140 px is held at 1, and
// a push to the left keeps its sign.
TEST(UiJoystick, DeadZoneAndResponseMakeSmallPushesSlow) {
    ui_test::ScreenGuard screen;
    World w;
    auto& c = ui_test::canvas();
    auto& stick_obj = ui_test::box("stick", c, 100, 700, 300, 300); // centre (250, 850)
    auto& stick = stick_obj.add_component<Joystick>();
    stick.radius = 100;
    stick.dead_zone = 0.2f;
    stick.response = 2.f;
    struct Case {
        float right; // pixels right of the centre (the box ends 150 px out)
        float horizontal;
    };
    for (Case k : {Case{10.f, 0.f}, Case{20.f, 0.f}, Case{60.f, 0.25f}, Case{100.f, 1.f}, Case{140.f, 1.f},
                   Case{-60.f, -0.25f}}) {
        pointer_down({250.f + k.right, 850.f});
        EXPECT_NEAR(input::get_axis_raw("Horizontal"), k.horizontal, 1e-5f) << k.right << " px right";
        pointer_up({250.f + k.right, 850.f});
    }
}

TEST(UiTouchPad, DragAmountLastsOneFrame) {
    ui_test::ScreenGuard screen;
    World w;
    auto& c = ui_test::canvas();
    auto& pad = ui_test::box("look", c, 960, 0, 960, 1080).add_component<TouchPad>();
    int begins = 0, ends = 0;
    pad.on_drag_begin.add_listener([&] { ++begins; });
    pad.on_drag_end.add_listener([&] { ++ends; });

    pointer_down({1200, 500});
    pointer_move({1210, 480}); // right 10, up 20 pixels
    w.step(1.f / 60);
    // A tenth of the pixels moved: 10 px right gives 1, and 20 px up gives a positive 2 although
    // screen y runs down. The next step without movement must read 0, or the view would keep
    // turning under a resting finger.
    EXPECT_FLOAT_EQ(input::get_axis("Mouse X"), 1.f);
    EXPECT_FLOAT_EQ(input::get_axis("Mouse Y"), 2.f);
    w.step(1.f / 60); // the finger rests
    EXPECT_EQ(input::get_axis("Mouse X"), 0.f);
    pointer_up({1210, 480});
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
}
