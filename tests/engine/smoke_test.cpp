/*
 * Checks that running three frames advances the world's frame count to three.
 */
#include <gtest/gtest.h>

#include "engine/world.h"

TEST(World, StepsFrames) {
    eng::World w;
    w.run_frames(3);
    EXPECT_EQ(w.time().frame_count, 3u);
}
