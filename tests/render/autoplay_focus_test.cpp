// The window's autoplay keeps what it holds when the desktop moves the focus: a spray held down
// and the stick of a walk stay held (a player's own keys are let go of), so the window plays as
// the headless game does whatever happens around it.
#include <gtest/gtest.h>

#include "app/window/autoplay_view.h"
#include "app/window/desktop_input.h"
#include "engine/input.h"
#include "engine/world.h"

namespace {

TEST(WindowFocus, LosingItLetsGoOfHeldControlsOnlyWhenThePlayerPlays) {
    for (const bool watching : {true, false}) {
        SCOPED_TRACE(watching ? "autoplay" : "player");
        eng::World world;
        app::window::DesktopInput input;
        eng::input::reset();
        eng::input::set_key("X", true);
        eng::input::set_axis("Vertical", 1.f);
        app::window::focus_changed(false, watching, input, world);
        world.step(world.fixed_step);
        EXPECT_EQ(eng::input::key_held("X"), watching);
        EXPECT_EQ(eng::input::get_axis_raw("Vertical"), watching ? 1.f : 0.f);
        app::window::focus_changed(true, watching, input, world);
        EXPECT_EQ(eng::input::key_held("X"), watching);
        eng::input::reset();
    }
}

} // namespace
