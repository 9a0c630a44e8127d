// When the interface hides the whole scene (splash, loading screens) the
// scene is not drawn; anything that lets a pixel of it show must keep it.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "render/screen_cover.h"

namespace {

using eng::ui::DrawItem;

DrawItem image(eng::ui::Rect r) {
    DrawItem d;
    d.kind = eng::ui::DrawKind::Image;
    d.rect = r;
    return d;
}

TEST(ScreenCover, OnlyAnOpaqueImageWellPastEveryEdgeHidesTheScene) {
    const eng::ui::Rect big{-1920.f, -1080.f, 5120.f, 2880.f}; // the splash's, on 1280x720
    struct Case {
        const char* what;
        DrawItem item;
        bool hides;
    };
    std::vector<Case> cases;
    cases.push_back({"opaque, past every edge", image(big), true});
    cases.push_back(
        {"exactly the screen: its rounded corners show the scene", image({0, 0, 1280, 720}), false});
    cases.push_back({"one edge short", image({-100, -100, 1380, 815}), false});
    DrawItem d = image(big);
    d.color.a = 0.55f; // the dimming behind a pop-up
    cases.push_back({"see-through colour", d, false});
    d = image(big);
    d.alpha = 0.9f; // a canvas group fading in
    cases.push_back({"fading group", d, false});
    d = image(big);
    d.fill_amount = 0.5f;
    cases.push_back({"half filled", d, false});
    d = image(big);
    d.clipped = true;
    cases.push_back({"clipped", d, false});
    d = image(big);
    d.corners = eng::ui::Corners::Round;
    cases.push_back({"round", d, false});
    d = image(big);
    d.kind = eng::ui::DrawKind::Text;
    cases.push_back({"a text", d, false});
    for (const Case& c : cases)
        EXPECT_EQ(render::interface_hides_scene({c.item}, 1280.f, 720.f), c.hides) << c.what;
    EXPECT_FALSE(render::interface_hides_scene({}, 1280.f, 720.f));
    EXPECT_TRUE(render::interface_hides_scene({image({0, 0, 10, 10}), image(big)}, 1280.f, 720.f))
        << "any one item that hides it";
}

} // namespace
