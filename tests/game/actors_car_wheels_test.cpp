// A car's wheels turn by the distance it drives and do nothing while it
// stands: at the barrier nothing of the car is written, frame after frame.
#include <glm/gtc/quaternion.hpp>

#include "game/actors/car_wheel.h"
#include "refuel_fixture.h"

namespace refuel_test {
namespace {

using CarWheels = StationScene;

// The turn (degrees, 0..180) between two rotations.
float degrees_between(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(a, b)))));
}

TEST_F(CarWheels, TurnByTheDistanceDrivenAndRestWithTheCar) {
    spawner().Spawn(10.f);
    game::Car& car = *spawner().spawns.back()->get_component<game::Car>();
    std::vector<game::CarWheel*> wheels = car.game_object().get_components_in_children<game::CarWheel>();
    ASSERT_EQ(wheels.size(), 4u);
    run_until([] { return false; }, 0.5); // on its way, at full speed
    ASSERT_TRUE(car.noObstruction);
    std::vector<glm::quat> before;
    for (auto* w : wheels)
        before.push_back(w->visuals->transform.local_rotation);
    const glm::vec3 from = car.transform().position();
    run_until([] { return false; }, 2.0 / 60.0);
    const float driven = glm::distance(car.transform().position(), from);
    ASSERT_GT(driven, 0.1f);
    for (size_t i = 0; i < wheels.size(); ++i)
        EXPECT_NEAR(degrees_between(before[i], wheels[i]->visuals->transform.local_rotation.get()),
                    driven * 9.55f / 0.15f, 0.5f)
            << wheels[i]->game_object().name;

    ASSERT_TRUE(run_until([&] { return at_barrier(car); }, 40.0));
    run_until([] { return false; }, 2.0); // steering settles
    std::vector<uint64_t> versions;
    for (auto* w : wheels)
        versions.push_back(w->visuals->transform.world_version());
    const uint64_t body = car.body->transform().world_version();
    run_until([] { return false; }, 1.0);
    for (size_t i = 0; i < wheels.size(); ++i)
        EXPECT_EQ(wheels[i]->visuals->transform.world_version(), versions[i])
            << wheels[i]->game_object().name;
    EXPECT_EQ(car.body->transform().world_version(), body) << "a standing car is not written";
}

} // namespace
} // namespace refuel_test
