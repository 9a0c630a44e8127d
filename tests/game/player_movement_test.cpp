// First-person walking, looking, head bob and freezing.
#include <cmath>

#include "player_rig_fixture.h"

namespace player_test {
namespace {

using Movement = PlayerOnFloor;

// Drives the player through simulated stick and drag input, runs a known number of frames and
// compares position, angles, fall speed and bob timer with values worked out by hand. Expected
// distances follow from 60 frames making one second. Most checks compare against a value read just
// before the input, since position and yaw carry over within a test. This helper drops y, so
// settling or falling does not count as walking.
float flat_distance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

TEST_F(Movement, AnyJoystickDeflectionWalksAtFullSpeed) {
    // Full, half, diagonal and very slight deflections share one expected distance, so only the
    // stick's direction may affect the walk, not its length.
    const glm::vec2 sticks[] = {{0.f, 1.f}, {0.f, 0.5f}, {0.5f, 0.f}, {-0.3f, -0.3f}, {0.05f, 0.f}};
    for (glm::vec2 s : sticks) {
        SCOPED_TRACE(testing::Message() << s.x << ", " << s.y);
        const glm::vec3 before = pos();
        eng::input::set_axis("Horizontal", s.x);
        eng::input::set_axis("Vertical", s.y);
        frames(60);
        eng::input::set_axis("Horizontal", 0.f);
        eng::input::set_axis("Vertical", 0.f);
        EXPECT_NEAR(flat_distance(pos(), before), 5.f, 0.05f); // 5 units a second
        // Two frames with the axes centred separate one sample from the next.
        frames(2);
    }
}

TEST_F(Movement, TheJoystickWalksRelativeToTheBody) {
    // Yaw changes by the drag times RotSpeed, so dividing by RotSpeed gives a turn of exactly 90
    // degrees.
    drag(90.f / fpc->RotSpeed, 0.f); // face +X
    const glm::vec3 before = pos();
    eng::input::set_axis("Vertical", 1.f);
    frames(30);
    eng::input::set_axis("Vertical", 0.f);
    // Thirty frames are half a second, and 5 units a second gives 2.5.
    EXPECT_NEAR(pos().x - before.x, 2.5f, 0.05f);
    EXPECT_NEAR(pos().z - before.z, 0.f, 0.01f);
}

TEST_F(Movement, LookInputBelowTheThresholdDoesNotTurn) {
    struct Case {
        float x, y;
        // The cases bracket a limit on the squared length of the drag: 0.0948 squared is about
        // 0.00899 and does not turn, while 0.1 squared is 0.01 and does. The first case sits on
        // 0.009 itself.
        bool turns;
    } cases[] = {
        {std::sqrt(0.009f), 0.f, false}, {0.f, 0.0948f, false}, {0.1f, 0.f, true}, {0.f, 0.1f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const float yaw = fpc->rotX, pitch = fpc->rotY;
        drag(c.x, c.y);
        EXPECT_EQ(fpc->rotX != yaw || fpc->rotY != pitch, c.turns);
        if (c.turns) {
            // The expected turn has no frame time in it: a drag is already a distance for that
            // frame.
            EXPECT_FLOAT_EQ(fpc->rotX - yaw, c.x * fpc->RotSpeed);
            EXPECT_FLOAT_EQ(fpc->rotY - pitch, c.y * fpc->RotSpeed);
        }
    }
}

TEST_F(Movement, PitchStopsAt90WhileYawKeepsAccumulating) {
    for (int i = 0; i < 10; ++i)
        drag(100.f, 100.f);
    EXPECT_FLOAT_EQ(fpc->rotY, 90.f);
    // Ten drags of 100 add up to 1000, and yaw is neither clamped nor wrapped on the way.
    EXPECT_FLOAT_EQ(fpc->rotX, 1000.f * fpc->RotSpeed);
    // Looking up: the camera pivot pitches by -90 about x.
    glm::vec3 fwd = fpc->cameraRoot->transform.forward();
    EXPECT_NEAR(fwd.y, 1.f, 1e-4f);
    for (int i = 0; i < 10; ++i)
        drag(0.f, -100.f);
    EXPECT_FLOAT_EQ(fpc->rotY, -90.f);
}

TEST_F(Movement, GravityBuildsUpInTheAirAndResetsOnLanding) {
    rig.body->transform.set_position({0.f, 10.f, 0.f});
    // One frame passes in the air before the speed is zeroed, so the measured frames start from a
    // fall already under way.
    frames(1);
    fpc->_verticalVelocity = 0.f; // as if the fall started now
    const float g = w.service<eng::PhysicsWorld>().gravity.y;
    const float dt = w.fixed_step;
    for (int i = 1; i <= 5; ++i) {
        frames(1);
        ASSERT_FALSE(cc->is_grounded());
        // Each frame adds g * dt, so after the third frame the speed is 3 * g * dt.
        EXPECT_NEAR(fpc->_verticalVelocity, g * dt * static_cast<float>(i), 1e-4f);
    }
    frames(120);
    ASSERT_TRUE(cc->is_grounded());
    // On the ground the speed is reset before each frame's gravity step.
    EXPECT_NEAR(fpc->_verticalVelocity, g * dt, 1e-5f);
    EXPECT_NEAR(pos().y, 0.f, 0.15f);
}

TEST_F(Movement, FrozenThePlayerStillFallsButNeitherWalksNorTurns) {
    rig.body->transform.set_position({0.f, 3.f, 0.f});
    player->Immobalize(true);
    eng::input::set_axis("Vertical", 1.f);
    const glm::vec3 before = pos();
    const float yaw = fpc->rotX;
    // Each drag also runs a frame, so this loop is one second of falling with both the stick and
    // the look pad in use.
    for (int i = 0; i < 60; ++i)
        drag(5.f, 0.f);
    EXPECT_LT(pos().y, before.y - 1.f);
    EXPECT_NEAR(flat_distance(pos(), before), 0.f, 1e-4f);
    EXPECT_FLOAT_EQ(fpc->rotX, yaw);
    EXPECT_FALSE(interactor->detect);
    player->Immobalize(false);
    EXPECT_TRUE(interactor->detect);
    frames(10);
    // The stick was never released, so walking resumes by itself: ten frames at 5 units a second
    // cover about 0.83.
    EXPECT_GT(flat_distance(pos(), before), 0.5f);
}

TEST_F(Movement, TheHeadBobsOnlyWhileWalking) {
    const float timer = fpc->timer;
    frames(30);
    EXPECT_FLOAT_EQ(fpc->timer, timer);
    eng::input::set_axis("Vertical", 1.f);
    frames(30);
    // The timer advances by frame time times bobbSpeed on each walking frame, and the camera
    // height is a sine of that timer around defaultPos.
    EXPECT_NEAR(fpc->timer - timer, 30.f * w.fixed_step * fpc->bobbSpeed, 1e-4f);
    const float y = fpc->cameraRoot->transform.local_position.y;
    EXPECT_FLOAT_EQ(y, fpc->defaultPos.y + fpc->bobbAmount * std::sin(fpc->timer));
    eng::input::set_axis("Vertical", 0.f);
    frames(10);
    EXPECT_FLOAT_EQ(fpc->cameraRoot->transform.local_position.y, y)
        << "the camera stays at its last bob height";
}

// One turn is added or removed only beyond 360 degrees: -400 becomes -40 and 370 becomes 10. 200
// is within a full turn, so it is not wrapped and is cut to the upper limit of 90.
TEST(ClampAngle, WrapsOnceThenClamps) {
    EXPECT_FLOAT_EQ(game::FirstPersonController::ClampAngle(-400.f, -90.f, 90.f), -40.f);
    EXPECT_FLOAT_EQ(game::FirstPersonController::ClampAngle(370.f, -90.f, 90.f), 10.f);
    EXPECT_FLOAT_EQ(game::FirstPersonController::ClampAngle(200.f, -90.f, 90.f), 90.f);
}

} // namespace
} // namespace player_test
