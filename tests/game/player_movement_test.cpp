// First-person walking, looking, head bob and freezing.
#include <cmath>

#include "player_rig_fixture.h"

namespace player_test {
namespace {

using Movement = PlayerOnFloor;

// Drops y, so settling on the floor or falling doesn't count as distance walked.
float flat_distance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Each deflection is held for 60 frames and must cover the same 5 units, so the stick gives only a
// direction: 0.05 to one side moves the body as far as a full push forward.
TEST_F(Movement, AnyJoystickDeflectionWalksAtFullSpeed) {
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
        // Steps with both axes at zero, so the next stick is measured from a standing start.
        frames(2);
    }
}

TEST_F(Movement, TheJoystickWalksRelativeToTheBody) {
    // Yaw turns by the drag times RotSpeed, so dividing by RotSpeed gives exactly 90 degrees.
    drag(90.f / fpc->RotSpeed, 0.f); // face +X
    const glm::vec3 before = pos();
    eng::input::set_axis("Vertical", 1.f);
    frames(30);
    eng::input::set_axis("Vertical", 0.f);
    // Half of the 60 frames that cover 5 units, hence 2.5, all of it along the new heading.
    EXPECT_NEAR(pos().x - before.x, 2.5f, 0.05f);
    EXPECT_NEAR(pos().z - before.z, 0.f, 0.01f);
}

// A look below the threshold does not turn the view at once but is kept:
// small looks add up, so slow motion turns as far as one quick move.
TEST_F(Movement, LookInputBelowTheThresholdIsCarriedNotLost) {
    struct Case {
        float x, y;
        bool turns_at_once;
        int repeats; // the same look this many frames running
    } cases[] = {{std::sqrt(0.009f), 0.f, false, 1},
                 {0.f, 0.0948f, false, 1},
                 {0.1f, 0.f, true, 1},
                 {0.f, 0.1f, true, 1},
                 {0.02f, 0.f, false, 50},
                 {-0.01f, 0.01f, false, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " x" << c.repeats);
        const float yaw = fpc->rotX, pitch = fpc->rotY;
        drag(c.x, c.y);
        EXPECT_EQ(fpc->rotX != yaw || fpc->rotY != pitch, c.turns_at_once);
        // Starts at 1 because the first look was already sent above, where its immediate effect
        // was checked by itself.
        for (int i = 1; i < c.repeats; ++i)
            drag(c.x, c.y);
        // Turned plus still waiting is everything sent.
        const float n = float(c.repeats);
        // Dividing by RotSpeed turns degrees back into input units, so the turned part can be
        // added to pendingLook.
        const glm::vec2 turned{(fpc->rotX - yaw) / fpc->RotSpeed, (fpc->rotY - pitch) / fpc->RotSpeed};
        EXPECT_NEAR(turned.x + fpc->pendingLook.x, n * c.x, 1e-4f);
        EXPECT_NEAR(turned.y + fpc->pendingLook.y, n * c.y, 1e-4f);
        if (c.repeats > 1) {
            // The sums above would also hold if everything stayed in pendingLook. This requires
            // the view to really turn: 50 looks of 0.02 send 1.0, and more than 0.5 of it must
            // have been applied.
            EXPECT_GT(std::abs(turned.x) + std::abs(turned.y), 0.5f * n * std::abs(c.x));
        }
        // 0.2 is over the threshold by itself, so it flushes the remainder and the next case
        // starts with nothing pending.
        drag(0.2f, 0.f); // takes what still waits along
        EXPECT_EQ(fpc->pendingLook, glm::vec2(0.f));
    }
}

TEST_F(Movement, PitchStopsAt90WhileYawKeepsAccumulating) {
    for (int i = 0; i < 10; ++i)
        drag(100.f, 100.f);
    EXPECT_FLOAT_EQ(fpc->rotY, 90.f);
    EXPECT_FLOAT_EQ(fpc->rotX, 1000.f * fpc->RotSpeed);
    // Looking up: the camera pivot pitches by -90 about x.
    glm::vec3 fwd = fpc->cameraRoot->transform.forward();
    EXPECT_NEAR(fwd.y, 1.f, 1e-4f);
    for (int i = 0; i < 10; ++i)
        drag(0.f, -100.f);
    // As much input down as went up before. Had pitch kept accumulating past 90, this would only
    // bring it back to 0 instead of reaching -90.
    EXPECT_FLOAT_EQ(fpc->rotY, -90.f);
}

TEST_F(Movement, GravityBuildsUpInTheAirAndResetsOnLanding) {
    rig.body->transform.set_position({0.f, 10.f, 0.f});
    frames(1);
    // Zeroed after a frame in the air, so the loop can expect exactly i gravity steps: g * dt
    // after the first frame, 5 * g * dt after the fifth.
    fpc->_verticalVelocity = 0.f; // as if the fall started now
    const float g = w.service<eng::PhysicsWorld>().gravity.y;
    const float dt = w.fixed_step;
    for (int i = 1; i <= 5; ++i) {
        frames(1);
        ASSERT_FALSE(cc->is_grounded());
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
    // drag also advances the world, so these 60 calls are the time in which the body falls while
    // both stick and look are ignored.
    for (int i = 0; i < 60; ++i)
        drag(5.f, 0.f);
    EXPECT_LT(pos().y, before.y - 1.f);
    EXPECT_NEAR(flat_distance(pos(), before), 0.f, 1e-4f);
    EXPECT_FLOAT_EQ(fpc->rotX, yaw);
    EXPECT_FALSE(interactor->detect);
    player->Immobalize(false);
    EXPECT_TRUE(interactor->detect);
    // The stick is still held forward from before the freeze, so walking resumes without new
    // input: 10 frames at 5 units a second give about 0.8.
    frames(10);
    EXPECT_GT(flat_distance(pos(), before), 0.5f);
}

TEST_F(Movement, TheHeadBobsOnlyWhileWalking) {
    const float timer = fpc->timer;
    frames(30);
    EXPECT_FLOAT_EQ(fpc->timer, timer);
    eng::input::set_axis("Vertical", 1.f);
    frames(30);
    EXPECT_NEAR(fpc->timer - timer, 30.f * w.fixed_step * fpc->bobbSpeed, 1e-4f);
    // Kept to compare after the stop: the height follows the sine of the timer, so a halted timer
    // must leave the camera where it is, not return it to defaultPos.
    const float y = fpc->cameraRoot->transform.local_position.y;
    EXPECT_FLOAT_EQ(y, fpc->defaultPos.y + fpc->bobbAmount * std::sin(fpc->timer));
    eng::input::set_axis("Vertical", 0.f);
    frames(10);
    EXPECT_FLOAT_EQ(fpc->cameraRoot->transform.local_position.y, y)
        << "the camera stays at its last bob height";
}

// -400 gains one turn of 360 and becomes -40, and 370 loses one and becomes 10. 200 is less than a
// full turn, so it isn't wrapped to -160 but cut to the upper limit of 90.
TEST(ClampAngle, WrapsOnceThenClamps) {
    EXPECT_FLOAT_EQ(game::FirstPersonController::ClampAngle(-400.f, -90.f, 90.f), -40.f);
    EXPECT_FLOAT_EQ(game::FirstPersonController::ClampAngle(370.f, -90.f, 90.f), 10.f);
    EXPECT_FLOAT_EQ(game::FirstPersonController::ClampAngle(200.f, -90.f, 90.f), 90.f);
}

} // namespace
} // namespace player_test
