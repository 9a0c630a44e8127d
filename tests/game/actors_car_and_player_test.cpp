// A car and the player in its way: in front of it the car waits, sounds its
// horn and tells the player why (waiting at the barrier it does not); beside
// it the car moves the player aside rather than driving over the view.
#include <functional>

#include "content/shop/characters.h"
#include "content/station/layers.h"
#include "engine/graphics/camera.h"
#include "engine/input.h"
#include "engine/transform.h"
#include "game/actors/barrier.h"
#include "game/actors/humanoid_ai.h"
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
    run_until([] { return false; }, 0.2);
    EXPECT_FALSE(hud().messageBox->active_self()) << "the message goes with its cause";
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

// Walks the player for `seconds` from `from` towards `towards` (joystick fully forward).
void walk_into(glm::vec3 from, glm::vec3 towards, double seconds, const std::function<void()>& each_frame) {
    game::Player& player = *game::Player::Instance;
    player.transform().set_position(from);
    const glm::vec3 d = towards - from;
    player.transform().set_rotation(eng::euler_to_quat({0.f, glm::degrees(std::atan2(d.x, d.z)), 0.f}));
    eng::input::set_axis("Vertical", 1.f);
    for (int i = 0; i < int(seconds * 60.0); ++i) {
        eng::World::current().step(eng::World::current().fixed_step);
        each_frame();
    }
    eng::input::set_axis("Vertical", 0.f);
}

// Whether a world point is inside the box of a collider (grown by `grow` on every side).
bool inside_box(const eng::BoxCollider& box, glm::vec3 world, float grow) {
    const glm::vec3 p = box.transform().inverse_transform_point(world) - box.center;
    const glm::vec3 half = box.size * 0.5f + glm::vec3(grow);
    return std::abs(p.x) < half.x && std::abs(p.y) < half.y && std::abs(p.z) < half.z;
}

TEST_F(CarAndPlayer, TheBodyAndTheViewStopAtCarsBarriersPeopleAndShopFittings) {
    game::Car& car = car_at_pump(10.f);
    const eng::Camera* eye = game::Player::Instance->game_object().get_component_in_children<eng::Camera>();
    ASSERT_TRUE(eye);
    // Every solid box of the car, its cabin included.
    std::vector<const eng::BoxCollider*> car_boxes;
    for (eng::BoxCollider* b : car.game_object().get_components_in_children<eng::BoxCollider>())
        if (!b->is_trigger && b->game_object().layer == content::layers::Car) car_boxes.push_back(b);
    ASSERT_FALSE(car_boxes.empty());
    const eng::BoxCollider& barrier = *lane().barrier->game_object().get_component<eng::BoxCollider>();
    eng::GameObject* counter = find("World/Station/Shop/Counter");
    ASSERT_TRUE(counter);
    eng::GameObject* shelf = find("World/ShopInterior/ShelfSide");
    ASSERT_TRUE(shelf);
    // A customer standing on the forecourt.
    game::HumanoidAI& person =
        content::build_character(*find("World"), "Standing", {6.f, 0.f, 1.5f}, {"Cola"}, 0);
    person.set_enabled(false); // standing still, not off to the queue
    person.game_object().set_active(true);
    const glm::vec3 at = person.transform().position();

    struct Case {
        const char* what;
        std::vector<const eng::BoxCollider*> boxes;
        glm::vec3 from, towards;
    } cases[] = {
        {"the car's flank, from the island", car_boxes,
         car.body->transform().transform_point({car.body->size.x * 0.5f + 1.2f, 0.f, 0.f}) *
                 glm::vec3(1, 0, 1) +
             glm::vec3(0, 0.25f, 0),
         car.body->transform().position()},
        {"the car's front (the windscreen)", car_boxes,
         car.body->transform().transform_point({0.f, 0.f, car.body->size.z * 0.5f + 1.5f}) *
                 glm::vec3(1, 0, 1) +
             glm::vec3(0, 0.1f, 0),
         car.body->transform().position()},
        {"the lowered barrier",
         {&barrier},
         barrier.transform().position() * glm::vec3(1, 0, 1) + glm::vec3(-1.5f, 0.1f, 0.f),
         barrier.transform().position() * glm::vec3(1, 0, 1) + glm::vec3(3.f, 0.f, 0.f)},
        {"the shop counter",
         {counter->get_component<eng::BoxCollider>()},
         counter->transform.position() * glm::vec3(1, 0, 1) + glm::vec3(0.f, 0.1f, -1.5f),
         counter->transform.position() * glm::vec3(1, 0, 1) + glm::vec3(0.f, 0.f, 2.f)},
        {"a shelf in the shop",
         {shelf->get_component<eng::BoxCollider>()},
         shelf->transform.position() * glm::vec3(1, 0, 1) + glm::vec3(1.5f, 0.1f, 0.f),
         shelf->transform.position() * glm::vec3(1, 0, 1) + glm::vec3(-2.f, 0.f, 0.f)},
        {"a person",
         {person.game_object().get_component<eng::BoxCollider>()},
         at + glm::vec3(-2.f, 0.1f, 0.f),
         at + glm::vec3(2.f, 0.f, 0.f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool entered = false, passed = false;
        const glm::vec3 start = c.from;
        walk_into(c.from, c.towards, 2.0, [&] {
            for (const eng::BoxCollider* b : c.boxes)
                entered = entered || inside_box(*b, eye->transform().position(), eye->near_clip);
        });
        const glm::vec3 end = game::Player::Instance->transform().position();
        // Never past the obstacle: the walk ends nearer the start than the obstacle's far side.
        passed =
            glm::dot(end - start, glm::normalize(c.towards - start)) > glm::length(c.towards - start) - 0.1f;
        EXPECT_FALSE(entered) << "the view went inside";
        EXPECT_FALSE(passed) << "walked through";
    }
}

TEST_F(CarAndPlayer, NoCarPassesTheBarrierWhileItIsDown) {
    eng::Ref<game::Car> first = &car_at_pump(10.f);
    spawner().Spawn(12.f); // a second car queues behind
    eng::Ref<game::Car> second = spawner().spawns.back()->get_component<game::Car>();
    run_until([] { return false; }, 8.0);
    game::Barrier& bar = *lane().barrier;
    const eng::BoxCollider& bar_box = *bar.game_object().get_component<eng::BoxCollider>();
    const float bar_x = bar_box.transform().position().x;
    // The chassis reaches across the bar's place in the lane.
    auto across_bar = [&](const eng::Ref<game::Car>& car) {
        if (!car) return false;
        const eng::BoxCollider& body = *car->body;
        const glm::vec3 c = body.transform().transform_point(body.center);
        return std::abs(c.x - bar_x) < body.size.z * 0.5f + bar_box.size.x * 0.5f;
    };
    bar.GoUp(); // the first car is served and leaves
    bool through_lowered_bar = false, first_gone = false;
    run_until(
        [&] {
            const bool down = bar.transform().position().y < 2.f;
            through_lowered_bar = through_lowered_bar || (down && (across_bar(first) || across_bar(second)));
            first_gone = first_gone || !first || first->body->transform().position().x > bar_x + 3.f;
            return false;
        },
        15.0);
    EXPECT_TRUE(first_gone) << "the served car drives off";
    EXPECT_FALSE(through_lowered_bar) << "a car under or through the lowered bar";
    ASSERT_TRUE(second);
    EXPECT_TRUE(at_barrier(*second)) << "the next car waits at the bar";
    EXPECT_LT(second->body->transform().position().x, bar_x);
}

} // namespace
} // namespace refuel_test
