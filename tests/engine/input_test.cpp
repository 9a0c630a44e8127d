/*
 * Checks how input reported between frames reaches game code: key and pointer edges, axis deltas,
 * smoothing, reset and worlds. Tests write through input::set_key, set_axis or set_pointer, then
 * step the World, which turns the changes into edges and deltas for that frame. Held state and raw
 * axes change at once, while edges wait for the next step and last one frame. A Probe component
 * records what update() sees, because reads made between frames refer to the frame just run.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/world.h"

using namespace eng;

namespace {

// Records what game code would see during each frame's update.
struct Probe : Component {
    std::vector<int> down_frames, up_frames, held_frames;
    std::vector<float> mouse_x;
    void update() override {
        // The counter reads 1 during the first step, so the recorded numbers match the frame
        // numbers in the tests' comments.
        int f = static_cast<int>(eng::time().frame_count);
        if (input::key_down("Interact")) down_frames.push_back(f);
        if (input::key_up("Interact")) up_frames.push_back(f);
        if (input::key_held("Interact")) held_frames.push_back(f);
        mouse_x.push_back(input::get_axis("Mouse X"));
    }
};

} // namespace

TEST(Input, KeyEdgesLastExactlyOneFrame) {
    World w;
    auto& p = create_object("probe").add_component<Probe>();
    w.step(1.f / 60); // frame 1: start
    input::set_key("Interact", true);
    EXPECT_TRUE(input::key_held("Interact")) << "held changes at once";
    EXPECT_FALSE(input::key_down("Interact")) << "the edge belongs to the next frame";
    w.run_frames(3); // frames 2..4
    // The edge was seen in frame 2 and is gone after frame 4, though the key is still held.
    EXPECT_FALSE(input::key_down("Interact"));
    input::set_key("Interact", true); // no change: no new edge
    input::set_key("Interact", false);
    w.step(1.f / 60); // frame 5
    EXPECT_TRUE(input::key_up("Interact")) << "between frames: about the frame just run";
    w.step(1.f / 60);
    EXPECT_EQ(p.down_frames, (std::vector<int>{2}));
    EXPECT_EQ(p.up_frames, (std::vector<int>{5}));
    EXPECT_EQ(p.held_frames, (std::vector<int>{2, 3, 4}));
}

TEST(Input, TapWithinOneFrameShowsBothEdges) {
    World w;
    // The key is up again before any frame runs, so comparing its state from frame to frame would
    // miss the tap; both edges have to be remembered.
    input::set_key("Fire", true);
    input::set_key("Fire", false);
    w.step(1.f / 60);
    EXPECT_TRUE(input::key_down("Fire"));
    EXPECT_TRUE(input::key_up("Fire"));
    EXPECT_FALSE(input::key_held("Fire"));
}

TEST(Input, AxisDeltasCountForTheNextFrameOnly) {
    World w;
    auto& p = create_object("probe").add_component<Probe>();
    w.step(1.f / 60);
    input::add_axis_delta("Mouse X", 0.25f);
    input::add_axis_delta("Mouse X", 0.5f); // deltas of one frame add up
    w.run_frames(2);
    input::set_axis("Mouse X", 0.1f); // a set value persists (console, tests)
    w.run_frames(2);
    // One value per frame: nothing in frame 1, then 0.25 + 0.5 = 0.75, back to 0, and the set 0.1
    // twice. The sum is exact in binary, so floats can be compared directly.
    EXPECT_EQ(p.mouse_x, (std::vector<float>{0.f, 0.75f, 0.f, 0.1f, 0.1f}));
}

TEST(Input, HorizontalAndVerticalAreClampedAndSmoothed) {
    World w;
    input::set_axis("Horizontal", 3.f);
    input::set_axis("Vertical", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(input::get_axis_raw("Horizontal"), 1.f);
    EXPECT_EQ(input::get_axis_raw("Vertical"), 0.f) << "NaN reads as zero";
    w.run_frames(10); // 3 units per second: 0.5 after 10 frames
    EXPECT_NEAR(input::get_axis("Horizontal"), 0.5f, 1e-4f);
    // 30 more frames would add 1.5, but the value stops exactly at the target of 1.
    w.run_frames(30);
    EXPECT_EQ(input::get_axis("Horizontal"), 1.f);
    input::set_axis("Horizontal", -1.f);
    w.step(1.f / 60); // reversing snaps through zero
    // From 1 the value drops to 0 and then moves one step of 3 / 60 = 0.05 towards -1.
    EXPECT_NEAR(input::get_axis("Horizontal"), -0.05f, 1e-4f);
    w.set_time_scale(0); // smoothing runs on real time, also during a pause
    w.run_frames(30);
    EXPECT_EQ(input::get_axis("Horizontal"), -1.f);
}

TEST(Input, PointerEdgesPositionAndDelta) {
    World w;
    // Without this rule the first report would appear as a jump from the origin.
    input::set_pointer({100, 100}, false); // first report: no delta
    w.step(1.f / 60);
    EXPECT_EQ(input::pointer_delta(), glm::vec2(0, 0));
    input::set_pointer({110, 100}, true);
    input::set_pointer({130, 90}, true);
    w.step(1.f / 60);
    EXPECT_TRUE(input::pointer_down());
    EXPECT_TRUE(input::pointer_held());
    // Measured from the position at the last frame, (100, 100), to the latest report, so both
    // moves count: 130 - 100 and 90 - 100.
    EXPECT_EQ(input::pointer_delta(), glm::vec2(30, -10));
    EXPECT_EQ(input::pointer_position(), glm::vec2(130, 90));
    w.step(1.f / 60);
    EXPECT_FALSE(input::pointer_down());
    EXPECT_EQ(input::pointer_delta(), glm::vec2(0, 0));
    input::set_pointer({130, 90}, false);
    w.step(1.f / 60);
    EXPECT_TRUE(input::pointer_up());
}

TEST(Input, StateBelongsToItsWorldAndResetReleasesEverything) {
    {
        World w;
        input::set_key("Jump", true);
        input::set_axis("Vertical", 1.f);
        input::reset();
        EXPECT_FALSE(input::key_held("Jump"));
        EXPECT_EQ(input::get_axis_raw("Vertical"), 0.f);
        w.step(1.f / 60);
        // Reset counts as a release, so code waiting for key_up is not left hanging.
        EXPECT_TRUE(input::key_up("Jump"));
        // Left pressed on purpose when this world ends; the fresh one must not inherit it.
        input::set_key("Jump", true);
    }
    World fresh;
    EXPECT_FALSE(input::key_held("Jump"));
}

TEST(Input, NoWorldReadsZeroAndIgnoresWrites) {
    // No World is alive here, so the calls have nowhere to store anything and must return quietly.
    input::set_key("Jump", true);
    input::set_axis("Horizontal", 1.f);
    EXPECT_FALSE(input::key_held("Jump"));
    EXPECT_FALSE(input::key_down("Jump"));
    EXPECT_EQ(input::get_axis("Horizontal"), 0.f);
}
