// A car and the player in its way: in front of it the car waits, sounds its
// horn and tells the player why (waiting at the barrier it does not); beside
// it the car moves the player aside rather than driving over the view.
#include <functional>

#include "content/shop/characters.h"
#include "content/station/car_templates.h"
#include "content/station/layers.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/input.h"
#include "engine/path/path_mover.h"
#include "engine/physics/collider.h"
#include "engine/transform.h"
#include "game/actors/barrier.h"
#include "game/actors/humanoid_ai.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"
#include "game/levels/scenario_steps.h"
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
    // The level's opening objective answered: the player walks.
    if (game::GameManager::instance && game::GameManager::instance->userInterface)
        if (eng::GameObject* popup = game::GameManager::instance->userInterface->objectivesPopUp.get())
            popup->set_active(false);
    game::scenario::set_controls(true);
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

// The nearest a world point comes to a drawn shape (its box: the unit cube
// through its shape matrix); 0 inside it.
float distance_to_drawn(const eng::MeshRenderer& m, glm::vec3 world) {
    const glm::mat4 to_world = m.game_object().transform.world_matrix() * m.shape_matrix();
    const glm::vec3 local = glm::inverse(to_world) * glm::vec4(world, 1.f);
    const glm::vec3 nearest = glm::clamp(local, glm::vec3(-0.5f), glm::vec3(0.5f));
    return glm::distance(glm::vec3(to_world * glm::vec4(nearest, 1.f)), world);
}

// Pressed against a car of each model, the counter, the shop's shelves and
// a person, walking straight in, at a slant, or sliding along (a strafe
// key held as well), the view never reaches into anything drawn there: the
// eye stays further from every drawn part than the near plane's corners
// (which reach further than its distance).
TEST_F(CarAndPlayer, PressedAgainstThingsTheViewNeverReachesIntoWhatIsDrawn) {
    const eng::Camera& eye = *game::Player::Instance->game_object().get_component_in_children<eng::Camera>();
    const float aspect = 16.f / 9.f, t = std::tan(glm::radians(eye.field_of_view) * 0.5f);
    const float corner = eye.near_clip * std::sqrt(1.f + t * t * (1.f + aspect * aspect));
    // A car of each model where the first one stopped, alone on the forecourt.
    game::Car& first = car_at_pump(10.f);
    const glm::mat4 at_pump = first.game_object().transform.world_matrix();
    first.game_object().set_active(false);
    eng::GameObject* world_root = find("World");
    std::vector<eng::GameObject*> targets;
    for (const eng::Template& make : content::car_templates()) {
        eng::GameObject& car = make(world_root);
        car.get_component<eng::path::PathMover>()->set_enabled(false);
        car.transform.set_position(glm::vec3(at_pump[3]));
        car.transform.set_rotation(glm::quat_cast(at_pump));
        car.set_active(false);
        targets.push_back(&car);
    }
    targets.push_back(find("World/Station/Shop/Counter"));
    targets.push_back(find("World/ShopInterior"));
    game::HumanoidAI& person =
        content::build_character(*world_root, "Standing", {6.f, 0.f, 1.5f}, {"Cola"}, 0);
    person.set_enabled(false);
    targets.push_back(&person.game_object());
    for (eng::GameObject* target : targets) {
        ASSERT_TRUE(target);
        SCOPED_TRACE(target->path());
        for (eng::GameObject* t2 : targets)
            if (t2 != target && t2->name != "Counter" && t2->name != "ShopInterior") t2->set_active(false);
        target->set_active(true);
        run_until([] { return false; }, 0.05);
        std::vector<eng::MeshRenderer*> drawn;
        std::vector<const eng::BoxCollider*> solid;
        for (eng::MeshRenderer* m : target->get_components_in_children<eng::MeshRenderer>())
            if (m->drawn() && m->shape != eng::Shape::Plane && m->shape != eng::Shape::Disc)
                drawn.push_back(m);
        for (eng::BoxCollider* b : target->get_components_in_children<eng::BoxCollider>())
            if (!b->is_trigger && b->enabled() && b->game_object().layer != content::layers::CarTop &&
                b->game_object().layer != content::layers::AimOnly &&
                b->game_object().layer != content::layers::Interactable)
                solid.push_back(b);
        ASSERT_FALSE(solid.empty());
        float closest_walk = 1e9f; // of the body to the thing's solid boxes, over every approach
        for (const eng::BoxCollider* body : solid) {
            const glm::vec3 half = body->size * 0.5f;
            if (half.y < 0.3f || body->transform().position().y - half.y > 1.5f) continue; // not in the way
            // Towards each side's middle and quarter points, straight and at a slant, sliding either way.
            for (int side = 0; side < 4; ++side) {
                const glm::vec3 n = side == 0   ? glm::vec3(1, 0, 0)
                                    : side == 1 ? glm::vec3(-1, 0, 0)
                                    : side == 2 ? glm::vec3(0, 0, 1)
                                                : glm::vec3(0, 0, -1);
                const glm::vec3 along{n.z, 0.f, -n.x};
                for (float at : {-0.3f, 0.f, 0.3f})
                    for (float strafe : {-1.f, 0.f, 1.f}) {
                        const glm::vec3 aim =
                            body->center + along * glm::dot(glm::abs(along), half) * at * 2.f;
                        const glm::vec3 on = body->center + n * glm::dot(glm::abs(n), half) +
                                             along * glm::dot(glm::abs(along), half) * at * 2.f;
                        const glm::vec3 from_local = on + n * 1.2f;
                        glm::vec3 from = body->transform().transform_point(from_local);
                        glm::vec3 to = body->transform().transform_point(aim);
                        from.y = 0.1f, to.y = 0.f;
                        eng::input::set_axis("Horizontal", strafe);
                        float nearest = 1e9f;
                        std::string part;
                        walk_into(from, to, 1.5, [&] {
                            const glm::vec3 e = eye.transform().position();
                            glm::vec3 p = body->transform().inverse_transform_point(e) - body->center;
                            p.y = 0.f;
                            const glm::vec3 out = glm::max(glm::abs(p) - half, glm::vec3(0.f));
                            closest_walk = std::min(closest_walk, glm::length(glm::vec2(out.x, out.z)));
                            for (const eng::MeshRenderer* m : drawn)
                                if (const float d = distance_to_drawn(*m, e); d < nearest)
                                    nearest = d, part = m->game_object().path();
                        });
                        eng::input::set_axis("Horizontal", 0.f);

                        EXPECT_GT(nearest, corner) << "the view reached into " << part << " (side " << side
                                                   << ", at " << at << ", strafe " << strafe << ")";
                    }
            }
        }
        EXPECT_LT(closest_walk, 0.6f) << "no walk reached it: nothing was checked";
        if (target->name != "Counter" && target->name != "ShopInterior") target->set_active(false);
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
