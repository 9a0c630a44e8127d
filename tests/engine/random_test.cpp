/*
 * Checks the game's random number functions, which all draw from one shared generator that
 * rnd::seed() resets. Some tests compare with exact values and so depend on the number and order
 * of the draws since the last seeding; the others check bounds that must hold for whatever is
 * drawn.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <set>
#include <vector>

namespace rnd = eng::rnd;

TEST(Random, RawBitsAreTheStandardMersenneTwister) {
    // The C++ standard fixes this value: the 10000th output of mt19937 seeded with 5489.
    rnd::seed(5489);
    uint32_t v = 0;
    for (int i = 0; i < 10000; ++i)
        v = rnd::next_u32();
    EXPECT_EQ(v, 4123659995u);
}

TEST(Random, SeedFixesEverySequence) {
    // Recorded once; a change here changes every seeded run of the game (replays, test scripts).
    rnd::seed(rnd::kDefaultSeed);
    std::vector<int> ints;
    for (int i = 0; i < 5; ++i)
        ints.push_back(rnd::range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{90, 81, 85, 53, 84}));
    // These draws carry on from the five above, so a change in how many raw numbers an int draw
    // uses would alter them too.
    EXPECT_EQ(rnd::range(15.f, 22.f), 15.2783165f);
    EXPECT_EQ(rnd::range(15.f, 22.f), 16.431921f);
    EXPECT_EQ(rnd::range(15.f, 22.f), 20.7850533f);
    EXPECT_EQ(rnd::next_u32(), 2438360421u);

    auto draw = [](uint32_t s) {
        rnd::seed(s);
        std::vector<uint32_t> out;
        for (int i = 0; i < 20; ++i)
            out.push_back(rnd::next_u32());
        return out;
    };
    EXPECT_EQ(draw(777), draw(777));
    EXPECT_NE(draw(777), draw(778));
}

TEST(Random, IntRangeStaysInsideAndReachesEveryValue) {
    struct Case {
        int lo, hi;
    };
    // In the case from INT_MIN to INT_MAX the width is 4294967295, which does not fit an int.
    const Case cases[] = {
        {0, 1},       {0, 3}, {-5, 5}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}, {INT_MIN, INT_MAX},
        {-1, INT_MAX}};
    rnd::seed(99);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.lo << ", " << c.hi << ")");
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) {
            int v = rnd::range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
            seen.insert(v);
        }
        // Widened before the subtraction, which would overflow in int for the widest cases.
        long long span = static_cast<long long>(c.hi) - c.lo;
        // The case {-5, 5} has a span of 10, and 4000 draws must hit all ten values from -5 to 4.
        if (span <= 10)
            EXPECT_EQ(static_cast<long long>(seen.size()), span);
        else
            EXPECT_GT(seen.size(), 3900u); // wide ranges: draws almost never repeat
    }
}

TEST(Random, EmptyIntRangeGivesLo) {
    EXPECT_EQ(rnd::range(5, 5), 5);
    // A reversed range counts as empty too, whereas the float version accepts its ends in either
    // order.
    EXPECT_EQ(rnd::range(5, 4), 5);
    EXPECT_EQ(rnd::range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(Random, FloatRangeIncludesBothEnds) {
    EXPECT_EQ(rnd::unit_from_bits(0), 0.f);
    EXPECT_EQ(rnd::unit_from_bits(0xFFFFFFFFu), 1.f);
    // The exact quotient is about 0.4999999999, nearer to 0.5 than to the next float below it.
    // Rounding to nearest would give 0.5 and put this input in the upper half.
    EXPECT_LT(rnd::unit_from_bits(0x7FFFFFFFu), 0.5f);
    EXPECT_GE(rnd::unit_from_bits(0x80000000u), 0.5f);

    struct Case {
        float lo, hi;
    };
    // Covers equal ends, reversed ends, and a range whose width overflows a float to infinity.
    const Case cases[] = {{0.6f, 1.f}, {0.1f, 0.3f}, {-2.f, -1.f},
                          {3.f, 3.f},  {1.f, 0.f},   {-FLT_MAX, FLT_MAX}};
    rnd::seed(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << " .. " << c.hi);
        float lo = std::min(c.lo, c.hi), hi = std::max(c.lo, c.hi);
        for (int i = 0; i < 2000; ++i) {
            float v = rnd::range(c.lo, c.hi);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
    }
    for (int i = 0; i < 2000; ++i) {
        float v = rnd::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
    }
}
