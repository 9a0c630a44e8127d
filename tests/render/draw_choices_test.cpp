// The scene renderer's choices: which lamp shader a shape takes, how many
// corners a round shape gets, which shapes lay the depth first, and when
// that pass runs at all.
#include <gtest/gtest.h>

#include "render/draw_choices.h"

namespace {

// About what a 1280x720 view with a 60-degree field has near its centre.
constexpr float kPixelsPerRadian = 623.f;
// 1280 * 720 is 921600, exact in a double, so the capped covers below can be compared with
// EXPECT_EQ.
constexpr double kView = 1280.0 * 720.0;

TEST(DrawChoices, AShapeTakesTheFewestLampSlotsThatHoldItsLamps) {
    using render::LampBuild;
    struct Case {
        unsigned points, spots;
        LampBuild build;
    };
    // The smallest build with a spot slot also has two point slots, so a lone spot takes
    // TwoPointsAndSpot, and so does one point with one spot. Two or three points without a spot
    // leave the spot slot empty. A fourth point or a second spot goes past the fixed builds and
    // falls to Loops.
    const Case cases[] = {
        {1, 0, LampBuild::OnePoint},
        {0, 1, LampBuild::TwoPointsAndSpot},
        {2, 0, LampBuild::TwoPointsAndSpot},
        {2, 1, LampBuild::TwoPointsAndSpot},
        {3, 0, LampBuild::ThreePointsAndSpot},
        {3, 1, LampBuild::ThreePointsAndSpot},
        {1, 1, LampBuild::TwoPointsAndSpot},
        {4, 0, LampBuild::Loops},
        {0, 2, LampBuild::Loops},
        {3, 2, LampBuild::Loops},
    };
    for (const Case& c : cases)
        EXPECT_EQ(render::lamp_build(c.points, c.spots), c.build)
            << c.points << " points, " << c.spots << " spots";
}

// A wheel (0.72 m across, its bounding sphere 0.85 m in radius) and a
// canopy pillar (5.6 m tall) at a distance, as the scene renderer measures them.
int segments(float bounding_radius, float longest_side, float distance) {
    // The longest side goes in whole, not halved, so its result is the side's length in pixels:
    // 0.72 m at 14 m gives 0.72 / 14 * 623, about 32.
    return render::round_segments(render::screen_radius(bounding_radius, distance, kPixelsPerRadian),
                                  render::screen_radius(longest_side, distance, kPixelsPerRadian), distance);
}

TEST(DrawChoices, RoundShapesKeepTheirCornersNearAndBigAndLoseThemFarAndSmall) {
    struct Case {
        const char* what;
        float bounding_radius, longest_side, distance;
        int corners;
    };
    // Distance alone doesn't decide: the pillar keeps 12 corners at 30 m, where the wheel is
    // already down to 8 at 16 m. Nor does the longest side alone: the wheel at 40 m and the lid at
    // 13 m both show about 11 pixels of it, yet get 8 and 6.
    const Case cases[] = {
        {"a wheel beside the player", 0.85f, 0.72f, 5.f, 12},
        {"a wheel at 14 m", 0.85f, 0.72f, 14.f, 12},
        {"a wheel at 16 m", 0.85f, 0.72f, 16.f, 8},
        {"a wheel across the forecourt", 0.85f, 0.72f, 40.f, 8},
        {"a wheel far down the road", 0.85f, 0.72f, 80.f, 6},
        {"a pillar at 30 m", 2.9f, 5.6f, 30.f, 12},
        {"a pillar far away", 2.9f, 5.6f, 120.f, 8},
        {"a fuel cap's lid near by", 0.16f, 0.24f, 13.f, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(segments(c.bounding_radius, c.longest_side, c.distance), c.corners) << c.what;
}

TEST(DrawChoices, BigShapesOnScreenLayTheDepthFirst) {
    struct Case {
        const char* what;
        float radius, distance;
        bool lays;
    };
    // The last two rows divide by the scale and stand at distance 1, so they come out at 41 and 39
    // pixels and hold the limit between them. The car is about 260 pixels at 6 m and 35 at 45 m.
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
    // 1 / 62.3 * 623 is a radius of 10 pixels, hence an area of pi * 100.
    EXPECT_NEAR(render::screen_cover(1.f, 62.3f, kPixelsPerRadian, kView), 3.14159 * 100.0, 0.5);
    EXPECT_EQ(render::screen_cover(5.f, 2.f, kPixelsPerRadian, kView), kView) << "the eye inside the sphere";
    // The eye is outside the sphere here, but a radius of about 602 pixels makes a disc of some
    // 1.14 million, more than the view's 921600.
    EXPECT_EQ(render::screen_cover(58.f, 60.f, kPixelsPerRadian, kView), kView)
        << "a disc past the view's edges";
}

TEST(DrawChoices, TheDepthFirstPassRunsWhileLampLitShapesMakeMostOfThePicture) {
    struct Case {
        const char* what;
        double lamp_lit, other;
        bool runs;
    };
    // What counts is the lamp-lit share of the total: 5.8 of 14.2 is 41 percent and too little,
    // 34.4 of 35.8 is 96 percent and enough. With both at zero there is no share to take, and the
    // answer must still be false.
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
