// The interface layer drawn over the scene: turned widgets (a dial's
// needle), the aiming dot, and markers kept whole at the screen's border.
#include <memory>

#include "engine/data_dir.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/markers.h"
#include "engine/prefs.h"
#include "engine/transform.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "gl_fixture.h"
#include "render/renderer.h"

using namespace render_test;

namespace {

// Built on the first call and shared by the tests in this program. A failed init is remembered as
// null, so later calls skip at once and do not try again. Style changes made through overlay()
// outlast the test that made them.
render::Renderer* hud_renderer() {
    static std::unique_ptr<render::Renderer> r = [] {
        auto out = std::make_unique<render::Renderer>();
        std::string error;
        return out->init(error) ? std::move(out) : nullptr;
    }();
    return r.get();
}

// The GL check comes first, so in a test body the renderer is only built once gl() has a context.
// Use it directly in the test body: the skip works by returning from the enclosing function.
#define REQUIRE_HUD()                                                                                        \
    REQUIRE_GL();                                                                                            \
    if (!hud_renderer()) GTEST_SKIP() << "the renderer did not start"

// Goes through the whole renderer, interface included, where the fixture's draw() renders the
// scene alone. The size is the target's own, so a test can ask for more than the 320 x 180 window.
render::Image draw_frame(int w, int h) {
    render::RenderTarget target;
    target.create(w, h);
    target.bind();
    hud_renderer()->draw_frame(w, h, 1.f / 60.f);
    render::Image img = target.read();
    render::RenderTarget::bind_default();
    return img;
}

// Needs nearly full red: (255, 0, 0) counts, while an edge pixel half blended with white, (255,
// 128, 128), does not.
bool pure_red(Rgb p) {
    return p.r > 200 && p.g < 60 && p.b < 60;
}

// A camera at the origin looking along +Z, and a canvas.
struct Stage : ::testing::Test {
    eng::World world;
    eng::GameObject* canvas = nullptr;
    void SetUp() override {
        auto& cam = eng::create_object("cam");
        cam.tag = "MainCamera";
        cam.add_component<eng::Camera>();
        canvas = &eng::create_object("HUD");
        canvas->add_component<eng::ui::Canvas>();
        world.step(1.f / 60.f);
    }
    // The renderer outlives the test, but the crosshair callback holds a reference to a local of
    // the test body. Left in place, it would be called after that local is gone.
    void TearDown() override { hud_renderer()->overlay().style().crosshair = nullptr; }
};

} // namespace

TEST_F(Stage, TurnedWidgetsAreDrawnTurnedAboutTheirPivot) {
    REQUIRE_HUD();
    // A needle pointing up from the centre of the screen, on a pivot.
    eng::GameObject& pivot = eng::ui::create_ui_object("pivot", canvas);
    // With no size the pivot is a single point, so the hand swings about the exact centre of the
    // screen.
    eng::ui::rect_of(pivot).size_delta = {0.f, 0.f};
    auto& hand = eng::create_object("hand", &pivot).add_component<eng::ui::Image>();
    hand.color = {1.f, 0.f, 0.f, 1.f};
    // Centred 250 units up with a height of 500, the hand has its lower end on the pivot: 250 -
    // 500 / 2 = 0.
    hand.rect().anchored_position = {0.f, 250.f};
    hand.rect().size_delta = {40.f, 500.f};
    auto red_at = [](const render::Image& img, int dx, int dy) {
        return pure_red(pixel(img, img.width / 2 + dx, img.height / 2 + dy));
    };
    render::Image img = draw_frame(320, 180);
    EXPECT_TRUE(red_at(img, 0, -30));
    // This spot must be empty now, because the 90 degree case expects red in the same place.
    EXPECT_FALSE(red_at(img, -30, 0));

    struct Case {
        float degrees;
        int dx, dy; // where the needle's middle lands, pixels (y down)
    } cases[] = {{90.f, -30, 0}, {-90.f, 30, 0}, {180.f, 0, 30}};
    for (const Case& c : cases) {
        // Only the parent turns, so the hand must inherit the rotation. Positive angles go
        // anticlockwise: 90 degrees takes the upward needle to the left, (-30, 0). Each case sets
        // the angle outright, so turns do not add up.
        pivot.transform.local_rotation = eng::euler_to_quat({0.f, 0.f, c.degrees});
        img = draw_frame(320, 180);
        EXPECT_TRUE(red_at(img, c.dx, c.dy)) << c.degrees;
        EXPECT_FALSE(red_at(img, 0, -30)) << c.degrees;
    }
}

TEST_F(Stage, TheAimingDotShowsOnlyWhenAsked) {
    REQUIRE_HUD();
    auto centre = [] {
        render::Image img = draw_frame(640, 360);
        return pixel(img, 320, 180);
    };
    const Rgb without = centre();
    bool aiming = true;
    // The overlay asks this while drawing. Because aiming is captured by reference, changing the
    // variable is enough to hide the dot again.
    hud_renderer()->overlay().style().crosshair = [&] { return aiming; };
    const Rgb with = centre();
    // The three channels must average above 220, which is close to white. The next check shows
    // that the background alone does not reach that.
    EXPECT_GT(with.r + with.g + with.b, 3 * 220);
    EXPECT_LT(without.r + without.g + without.b, 3 * 220) << "the default view's centre is not white";
    aiming = false;
    const Rgb off = centre();
    EXPECT_EQ(off.r + off.g + off.b, without.r + without.g + without.b);
}

TEST_F(Stage, MarkersAtTheBorderStayWhole) {
    REQUIRE_HUD();
    // A target just inside the left edge of the view (horizontal half-angle
    // 45.7 degrees at 16:9 with a 60-degree vertical field of view).
    auto& target = eng::create_object("target");
    // 10.2 / 10 is an angle of 45.6 degrees, just inside the 45.7 limit. That projects to about 2
    // px from the left border of a 640 px picture, so a disc centred there would be cut unless it
    // is moved inwards.
    target.transform.local_position = {-10.2f, -0.5f, 10.f};
    auto& marker = target.add_component<eng::ScreenMarker>();
    marker.colour = {1.f, 0.f, 0.f, 1.f};
    world.step(1.f / 60.f);
    ASSERT_EQ(eng::live_markers().size(), 1u);
    ASSERT_TRUE(eng::live_markers()[0].on_screen);
    const render::Image img = draw_frame(640, 360);
    // Starting at the width means a picture without red would pass the border check, which is why
    // the pixel count is checked as well.
    int leftmost = img.width, count = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (pure_red(pixel(img, x, y))) {
                leftmost = std::min(leftmost, x);
                ++count;
            }
    EXPECT_GT(count, 50) << "the marker is drawn";
    EXPECT_GE(leftmost, 2) << "its disc is not cut by the border";
}

TEST_F(Stage, CornersFollowTheImagesPropertyNeverItsName) {
    REQUIRE_HUD();
    struct Case {
        const char* name;
        eng::ui::Corners corners;
        // The first two names suggest the opposite of their corners or more rounding than they
        // have, so a choice made by name would give a wrong shape.
        bool corner_filled; // a pixel 5 px inside the rectangle's top-left corner
    } cases[] = {
        {"RoundBackground", eng::ui::Corners::Rounded, true},
        {"knob_circle_ring", eng::ui::Corners::Square, true},
        {"Panel", eng::ui::Corners::Round, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& img = eng::ui::create_ui_object(c.name, canvas).add_component<eng::ui::Image>();
        img.color = {1.f, 0.f, 0.f, 1.f};
        img.corners = c.corners;
        img.rect().size_delta = {900.f, 900.f}; // 300 px square at the centre of 640 x 360
        world.step(1.f / 60.f);
        const render::Image pic = draw_frame(640, 360);
        EXPECT_TRUE(pure_red(pixel(pic, 320, 180)));
        // The square starts at 320 - 150 = 170 and 180 - 150 = 30. A full circle of radius 150
        // misses this pixel, which is about 205 px from the centre. Rounded corners still cover it
        // as long as their radius stays below about 17 px.
        EXPECT_EQ(pure_red(pixel(pic, 170 + 5, 30 + 5)), c.corner_filled);
        // The old square has to be gone before the next case, or its filled corner would show
        // behind the round one.
        world.destroy(&img.game_object());
        world.step(1.f / 60.f);
    }
}

// While progress is not on disk (here the store lives in memory: its folder cannot be made), the
// window says so over everything.
TEST_F(Stage, UnsavedProgressShowsANotice) {
    REQUIRE_HUD();
    // Counts red in the middle half of the width, with a lower bar than pure_red so that a darker
    // red counts too.
    auto reddish = [] {
        render::Image img = draw_frame(640, 360);
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 160; x < 480; ++x) {
                Rgb p = pixel(img, x, y);
                n += p.r > 120 && p.g < 60 && p.b < 60;
            }
        return n;
    };
    eng::set_data_dir("/proc/roadside-no-folder");
    eng::Prefs::reopen();
    // Nothing has been written yet, so no notice is due; the set_int below is what creates unsaved
    // progress.
    const int before = reddish();
    eng::Prefs::get().set_int("cash", 800);
    const int after = reddish();
    // The store and the data folder are global, so both are put back for the tests that follow.
    eng::Prefs::close();
    eng::set_data_dir({});
    EXPECT_EQ(before, 0);
    EXPECT_GT(after, 2000) << "no notice drawn";
}

TEST(FrameRateMeter, FollowsTheRecentFrameTimesAndIgnoresStalls) {
    render::FrameRateMeter m;
    for (int i = 0; i < 120; ++i)
        m.add(1.f / 60.f);
    EXPECT_NEAR(m.fps(), 60.f, 0.5f);
    m.add(5.f); // a stall (a dragged window) says nothing of the rate
    m.add(0.f);
    EXPECT_NEAR(m.fps(), 60.f, 0.5f);
    for (int i = 0; i < 60; ++i) // a second of 30 fps
        m.add(1.f / 30.f);
    EXPECT_NEAR(m.fps(), 30.f, 2.f);
}
