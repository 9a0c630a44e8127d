// A car and the player in its way: in front of it the car waits, sounds its
// horn and tells the player why (waiting at the barrier it does not); beside
// it the car moves the player aside rather than driving over the view.
#include "engine/graphics/camera.h"
#include "refuel_fixture.h"

namespace refuel_test {
namespace {

using CarAndPlayer = StationScene;

bool player_in_front(const game::Car& car) {
    for (auto& o : car.frontCrowd)
        if (o && o->get_component<game::Player>()) return true;
    return false;
}

TEST_F(CarAndPlayer, APlayerInTheLaneGetsAHornAndAMessageUntilSteppingAside) {
    game::Player& player = *game::Player::Instance;
    player.transform().set_position({-6.f, 0.25f, -3.5f}); // in lane 1, west of the pump
    spawner().Spawn(10.f);
    game::Car& car = *spawner().spawns.back()->get_component<game::Car>();
    ASSERT_TRUE(run_until([&] { return player_in_front(car); }, 40.0)) << "the car never reached the player";
    EXPECT_EQ(car.hornsSounded, 0) << "not at once";
    ASSERT_TRUE(run_until([&] { return car.hornsSounded == 1; }, car.blockedHornDelay + 0.1));
    EXPECT_TRUE(car.horn->is_playing());
    EXPECT_TRUE(hud().messageBox->active_self());
    EXPECT_EQ(hud().messageText->text, "A car is waiting: step out of its way.");
    run_until([] { return false; }, car.hornInterval - 0.2);
    EXPECT_EQ(car.hornsSounded, 1) << "not more often than every interval";
    run_until([] { return false; }, 0.3);
    EXPECT_EQ(car.hornsSounded, 2);

    player.transform().set_position({-6.f, 0.25f, 1.5f}); // out of the lane
    ASSERT_TRUE(run_until([&] { return at_barrier(car); }, 20.0)) << "the car drives on to the pump";
    run_until([] { return false; }, car.blockedHornDelay + car.hornInterval);
    EXPECT_EQ(car.hornsSounded, 2) << "waiting at the barrier is no reason to honk";
}

TEST_F(CarAndPlayer, TheViewNeverStaysInsideACar) {
    game::Car& car = car_at_pump(10.f);
    const eng::BoxCollider& chassis = *car.body;
    game::Player& player = *game::Player::Instance;
    const eng::Camera* eye = player.game_object().get_component_in_children<eng::Camera>();
    ASSERT_TRUE(eye);
    auto view_inside = [&] {
        const glm::vec3 p = chassis.transform().inverse_transform_point(eye->transform().position());
        const glm::vec3 half = chassis.size * 0.5f;
        return std::abs(p.x) < half.x && std::abs(p.z) < half.z;
    };
    // Where a car coming round the bend into the lane may catch the player:
    // over its flank, front and back.
    for (float along : {-0.4f, 0.f, 0.4f}) {
        SCOPED_TRACE(along);
        const glm::vec3 half = chassis.size * 0.5f;
        player.transform().set_position(
            chassis.transform().transform_point({half.x * 0.6f, 0.f, half.z * along}) * glm::vec3(1, 0, 1) +
            glm::vec3(0, 0.25f, 0));
        ASSERT_TRUE(view_inside());
        run_until([] { return false; }, 2.0 / 60.0);
        EXPECT_FALSE(view_inside());
        EXPECT_TRUE(at_barrier(car)) << "the car keeps its place";
    }
}

} // namespace
} // namespace refuel_test
