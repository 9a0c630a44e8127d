// The scene renderer's size rules: which shapes lay the depth first, and
// when that pass runs at all.
#include <gtest/gtest.h>

#include "render/draw_choices.h"

namespace {

// About what a 1280x720 view with a 60-degree field has near its centre.
constexpr float kPixelsPerRadian = 623.f;
constexpr double kView = 1280.0 * 720.0;

TEST(DrawChoices, BigShapesOnScreenLayTheDepthFirst) {
    struct Case {
        const char* what;
        float radius, distance;
        bool lays;
    };
    const Case cases[] = {
        {"a car body beside the player", 2.5f, 6.f, true},
        {"the same car across the forecourt", 2.5f, 45.f, false},
        {"a tail light near by", 0.2f, 4.f, false},
        {"the forecourt under the eye", 12.f, 3.f, true}, // the eye inside its sphere
        {"just over the size", 41.f / kPixelsPerRadian, 1.f, true},
        {"just under it", 39.f / kPixelsPerRadian, 1.f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(render::lays_depth_first(c.radius, c.distance, kPixelsPerRadian), c.lays) << c.what;
}

TEST(DrawChoices, ACoverIsTheSpheresDiscAtMostTheWholeView) {
    EXPECT_NEAR(render::screen_cover(1.f, 62.3f, kPixelsPerRadian, kView), 3.14159 * 100.0, 0.5);
    EXPECT_EQ(render::screen_cover(5.f, 2.f, kPixelsPerRadian, kView), kView) << "the eye inside the sphere";
    EXPECT_EQ(render::screen_cover(58.f, 60.f, kPixelsPerRadian, kView), kView)
        << "a disc past the view's edges";
}

TEST(DrawChoices, TheDepthFirstPassRunsWhileLampLitShapesMakeMostOfThePicture) {
    struct Case {
        const char* what;
        double lamp_lit, other;
        bool runs;
    };
    const Case cases[] = {
        {"no lamp lights anything", 0.0, 20.0, false},
        {"no lamp and nothing drawn", 0.0, 0.0, false},
        {"by day, one office lamp lit", 2.4, 25.6, false},
        {"an office lamp lighting the room in view", 5.8, 8.4, false},
        {"the station at night", 34.4, 1.4, true},
        {"only lamp-lit shapes", 3.0, 0.0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(render::depth_first_pays(c.lamp_lit, c.other), c.runs) << c.what;
}

} // namespace
