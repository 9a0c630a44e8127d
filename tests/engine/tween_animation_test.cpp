/*
 * Checks a tween component through the fields a scene would set on it, by stepping a world and
 * reading the animated values back. The fixture prepares a one-second linear scale from 1 to 1.5,
 * and a test that wants something else changes the fields before the first frame, when autoplay
 * would start it.
 */
#include <gtest/gtest.h>

#include "engine/tween/tween_animation.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

using namespace eng;
using tween::TweenAnimation;

namespace {

struct TweenAnimationTest : ::testing::Test {
    World w;
    GameObject& button = create_object("DealButton");
    TweenAnimation& pulse = button.add_component<TweenAnimation>();
    TweenAnimationTest() {
        pulse.type = TweenAnimation::Type::Scale;
        pulse.end_value = glm::vec3(1.5f);
        pulse.duration = 1.f;
        pulse.ease = tween::Ease::Linear;
    }
};

} // namespace

TEST_F(TweenAnimationTest, AutoplayRunsFromTheFirstFrameAndKeepsTheTween) {
    int done = 0;
    pulse.on_complete.add_listener([&] { ++done; });
    w.run_for(1.5);
    EXPECT_EQ(button.transform.local_scale, glm::vec3(1.5f));
    EXPECT_EQ(done, 1);
    // The finished tween must still be there to replay. Restart puts the scale back to 1 at once,
    // before any frame runs, and the second pass reports completion again.
    pulse.restart();
    EXPECT_EQ(button.transform.local_scale, glm::vec3(1.f));
    w.run_for(1.1);
    EXPECT_EQ(done, 2);
}

TEST_F(TweenAnimationTest, GuidanceButtonPlaysAndPausesOnRequest) {
    pulse.autoplay = false;
    pulse.loops = -1;
    pulse.loop_type = tween::LoopType::Yoyo;
    w.run_for(1.0);
    EXPECT_EQ(button.transform.local_scale, glm::vec3(1.f));
    EXPECT_FALSE(pulse.is_playing());

    pulse.play();
    // Half of the linear second: 1 + 0.5 * 0.5 = 1.25.
    w.step(0.5f);
    EXPECT_NEAR(button.transform.local_scale.x, 1.25f, 1e-5f);
    pulse.pause();
    w.run_for(1.0);
    EXPECT_NEAR(button.transform.local_scale.x, 1.25f, 1e-5f);
    pulse.play();
    w.step(0.75f); // up to the top at 1 s, back down for 0.25 s
    EXPECT_NEAR(button.transform.local_scale.x, 1.375f, 1e-5f);
    pulse.rewind();
    EXPECT_EQ(button.transform.local_scale, glm::vec3(1.f));
    EXPECT_FALSE(pulse.is_playing());
}

TEST_F(TweenAnimationTest, PlayBeforeTheFirstFrameBuildsTheTween) {
    pulse.autoplay = false;
    pulse.type = TweenAnimation::Type::LocalMove;
    pulse.end_value = {0, 2, 0};
    pulse.relative = true;
    button.transform.local_position = {1, 1, 0};
    // No frame has run yet, so play itself has to build the tween from the fields as they are now.
    // Being relative, it ends at {1, 1, 0} + {0, 2, 0} = {1, 3, 0}.
    pulse.play();
    w.run_for(1.1);
    EXPECT_EQ(button.transform.local_position, glm::vec3(1, 3, 0));
}

TEST_F(TweenAnimationTest, AnchoredMoveUsesTheRectTransformAndPunchSettlesBack) {
    auto& rect = button.add_component<ui::RectTransform>();
    pulse.type = TweenAnimation::Type::AnchoredMove;
    pulse.end_value = {40, 80, 0};
    GameObject& other = create_object("Panel");
    auto& punch = other.add_component<TweenAnimation>();
    punch.type = TweenAnimation::Type::PunchScale;
    punch.end_value = glm::vec3(0.3f);
    punch.duration = 0.5f;
    w.step(0.13f); // a quarter of the way in: swung out
    EXPECT_GT(other.transform.local_scale.x, 1.1f);
    // Both have ended by 1.23 s. The punch must return to exactly 1, since its end value is a
    // swing and not a destination.
    w.run_for(1.1);
    EXPECT_EQ(rect.anchored_position, glm::vec2(40, 80));
    EXPECT_EQ(other.transform.local_scale, glm::vec3(1.f));
}
