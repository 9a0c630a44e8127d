// The picture's settings: the render scale and the frame cap, stored at once,
// stepped through by the settings panel, and read back as their defaults
// when the store holds something else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_test_support.h"
#include "game/frontend/display_settings.h"

namespace {
namespace ds = game::DisplaySettings;

class DisplaySettings : public game_test::Fresh {};

TEST_F(DisplaySettings, StepsThroughEveryChoiceAndBack) {
    std::vector<std::string> scales, caps;
    for (int i = 0; i < 5; ++i) {
        scales.push_back(ds::render_scale_label());
        caps.push_back(ds::frame_cap_label());
        ds::next_render_scale();
        ds::next_frame_cap();
    }
    EXPECT_EQ(scales, (std::vector<std::string>{"Auto", "100 %", "75 %", "50 %", "Auto"}));
    EXPECT_EQ(caps, (std::vector<std::string>{"Display rate", "30 fps", "60 fps", "120 fps", "None"}));
    EXPECT_EQ(ds::frame_cap(), 0) << "after None comes the display's rate again";
}

TEST_F(DisplaySettings, StoredAtOnceAndKeptAcrossARestart) {
    ds::set_render_scale(75);
    ds::set_frame_cap(-1);
    EXPECT_EQ(prefs().get_int("RenderScale"), 75);
    eng::Prefs::reopen();
    EXPECT_EQ(ds::render_scale(), 75);
    EXPECT_EQ(ds::frame_cap(), -1);
}

TEST_F(DisplaySettings, DamagedValuesReadAsTheDefaults) {
    const struct { int stored; } cases[] = {{1}, {99}, {-100}, {250}, {-2}};
    for (const auto& c : cases) {
        prefs().set_int("RenderScale", c.stored);
        prefs().set_int("FrameCap", c.stored);
        EXPECT_EQ(ds::render_scale(), 0) << c.stored;
        EXPECT_EQ(ds::frame_cap(), 0) << c.stored;
    }
    prefs().set_string("RenderScale", "fast"); // not a number at all
    EXPECT_EQ(ds::render_scale(), 0);
    ds::set_frame_cap(45); // not a choice: stored as the default
    EXPECT_EQ(prefs().get_int("FrameCap", 7), 0);
}

} // namespace
