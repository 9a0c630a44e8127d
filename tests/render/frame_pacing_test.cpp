// The window's frame pacing: the automatic render scale under frames of
// known cost, the frame cap's interval, and the frame-time log line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "render/frame_pacing.h"

namespace {

// Frames whose cost is `fixed_ms` plus `pixel_ms` at full scale times the
// share of pixels drawn, as on a software renderer, plus `stretch_ms` below
// full size (the pass that stretches the picture); runs `frames` of them.
float run(render::AutoScale& a, float fixed_ms, float pixel_ms, int frames, float* worst_after = nullptr,
          int settle = 0, float stretch_ms = 0.f) {
    for (int i = 0; i < frames; ++i) {
        const float s = a.scale();
        const float ms = fixed_ms + pixel_ms * s * s + (s < 1.f ? stretch_ms : 0.f);
        if (worst_after && i >= settle) *worst_after = std::max(*worst_after, ms);
        a.add_frame(ms);
    }
    return a.scale();
}

TEST(AutoScale, SettlesWhereTheFramesFitTheBudget) {
    const struct {
        float fixed, pixels; // ms at full scale
        float lowest, highest;
    } cases[] = {
        {1.f, 8.f, 1.f, 1.f},     // fits at full size: stays there
        {2.f, 30.f, 0.5f, 0.75f}, // twice too slow: about 70 %
        {1.f, 200.f, 0.5f, 0.5f}, // far too slow: never below half
        {14.f, 4.f, 0.5f, 0.75f}, // mostly fixed cost: goes down, stays within its limit
    };
    for (const auto& c : cases) {
        render::AutoScale a(16.7f);
        float worst = 0.f;
        const float s = run(a, c.fixed, c.pixels, 600, &worst, 300);
        EXPECT_GE(s, c.lowest) << c.fixed << "+" << c.pixels;
        EXPECT_LE(s, c.highest) << c.fixed << "+" << c.pixels;
        if (c.fixed + c.pixels * 0.25f < 16.7f) {
            EXPECT_LT(worst, 16.7f) << "settled frames over the budget: " << c.fixed << "+" << c.pixels;
        }
    }
}

TEST(AutoScale, DoesNotFlickerAndClimbsBackWhenTheLoadGoes) {
    // Every load between just fitting and far too slow, with a little
    // noise: once settled, not one change in ten seconds. Settled without
    // the noise, and (with a cost for the stretch) with it.
    for (float stretch : {0.f, 3.f})
        for (float pixels = 15.f; pixels <= 60.f; pixels += 0.5f) {
            render::AutoScale a(16.7f);
            const float settle_noise = stretch > 0.f ? 0.03f : 0.f;
            int changes = 0;
            float last = a.scale();
            for (int i = 0; i < 900; ++i) {
                const float s = a.scale();
                const float noise = i < 300 ? settle_noise : 0.03f;
                a.add_frame((1.f + pixels * s * s + (s < 1.f ? stretch : 0.f)) *
                            (i % 2 ? 1.f + noise : 1.f - noise));
                if (i >= 300) changes += a.scale() != last;
                last = a.scale();
            }
            EXPECT_EQ(changes, 0) << "at " << pixels << " ms of pixels and " << stretch
                                  << " ms of stretch, settled near " << last;
        }
    // The heavy scene is gone: back to full size within a few seconds.
    render::AutoScale a(16.7f);
    run(a, 1.f, 30.f, 300);
    ASSERT_LT(a.scale(), 1.f);
    run(a, 1.f, 6.f, 600);
    EXPECT_FLOAT_EQ(a.scale(), 1.f);
}

TEST(AutoScale, OneHitchInAGroupIsNotThePicturesCost) {
    render::AutoScale a(16.7f);
    for (int i = 0; i < 400; ++i)
        a.add_frame(i % 20 == 7 ? 120.f : 8.f); // a save to disk now and then
    EXPECT_FLOAT_EQ(a.scale(), 1.f);
}

TEST(FrameInterval, CapDisplayAndBackground) {
    const struct {
        int cap, display_hz;
        bool background;
        double seconds;
    } cases[] =
        {
            {0, 60, false, 1.0 / 60},   {0, 144, false, 1.0 / 144},
            {0, 0, false, 1.0 / 60}, // unknown display: 60
            {30, 144, false, 1.0 / 30}, {120, 60, false, 1.0 / 120},
            {-1, 60, false, 0.0},       {-1, 60, true, 0.1},
            {0, 60, true, 0.1},         {30, 60, true, 0.1}, // ten a second at most
        };
    for (const auto& c : cases)
        EXPECT_NEAR(render::frame_interval_seconds(c.cap, c.display_hz, c.background), c.seconds, 1e-9)
            << c.cap << " " << c.display_hz << " " << c.background;
}

TEST(FrameTimeLog, OneLineEachPeriodWithMeanPercentileAndScale) {
    render::FrameTimeLog log(10.0);
    int lines = 0;
    std::string line;
    // 60 frames a second for 25 s: 10 ms each, and two in a hundred 40 ms.
    for (int i = 0; i <= 1500; ++i) {
        const float ms = i % 50 == 25 ? 40.f : 10.f;
        if (auto l = log.add(i / 60.0, ms, i < 700 ? 1.f : 0.75f)) {
            ++lines;
            if (lines == 1) {
                line = *l;
            } else if (lines == 2) {
                EXPECT_NE(l->find("scale 75-100 %"), std::string::npos) << *l;
            }
        }
    }
    EXPECT_EQ(lines, 2);
    EXPECT_NE(line.find("mean 10.6 ms"), std::string::npos) << line;
    EXPECT_NE(line.find("99th percentile 40.0 ms"), std::string::npos) << line;
    EXPECT_NE(line.find("scale 100 %"), std::string::npos) << line;
    EXPECT_NE(line.find("(60 a second)"), std::string::npos) << line;
}

} // namespace
