// A player waiting at a pump when its car arrives: on every lane of levels 2
// and 6 the car parks beside the body without squeezing it into the car or
// the pump, and from there the player walks off in every direction without
// ending inside either (along the car and the island the way is open).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/station/layers.h"
#include "core_test_support.h"
#include "engine/input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "game/actors/barrier.h"
#include "game/actors/car.h"
#include "game/actors/car_spawner.h"
#include "game/hud/ui_binding.h"
#include "game/player/player.h"

namespace {

struct Waiting {
    int level;
    int lane;
    const char* where; // "holder": against the cabinet in front of the nozzle; "beside": west of it
};

class ParkedCarRoom : public game_test::GameplayScene, public ::testing::WithParamInterface<Waiting> {};

bool parked(const game::Car& car) {
    for (auto& o : car.frontCrowd)
        if (o && o->get_component<game::Barrier>()) return true;
    return false;
}

// How far the body's axis is inside box `b` grown by the body's radius (> 0: overlapping),
// over the height the body spans.
float overlap(const eng::BoxCollider& b, const eng::CharacterController& body, glm::vec3 feet) {
    const eng::Transform& t = b.transform();
    const glm::vec3 scale = glm::abs(t.lossy_scale());
    const glm::vec3 half = b.size * 0.5f * scale;
    const glm::vec3 p =
        (t.inverse_transform_point(feet + glm::vec3(0, body.height / 2, 0)) - b.center) * scale;
    const float b_lo = t.transform_point(b.center - glm::vec3(0, b.size.y / 2, 0)).y;
    const float b_hi = b_lo + half.y * 2.f;
    if (feet.y + body.height < b_lo + 0.05f || feet.y > b_hi - 0.05f) return -1.f;
    const glm::vec2 off{std::max(0.f, std::abs(p.x) - half.x), std::max(0.f, std::abs(p.z) - half.z)};
    return body.radius - glm::length(off);
}

TEST_P(ParkedCarRoom, TheCarParksBesideAPlayerAtThePumpWhoWalksOffFreely) {
    const Waiting c = GetParam();
    start_level(c.level);
    for (int i = 0; i < 60 * 20 && !active("HUD/objectivesPopUp"); ++i)
        w().step(w().fixed_step);
    ASSERT_TRUE(active("HUD/objectivesPopUp"));
    find("HUD/objectivesPopUp/OK")->get_component<eng::ui::Button>()->on_click.invoke();
    const std::string lane = "World/Station/Lane" + std::to_string(c.lane);
    eng::GameObject* pump_obj = find(lane + "/Pump");
    eng::GameObject* island_obj = find(lane + "/Island");
    eng::GameObject* holder = find(lane + "/Nozzle");
    ASSERT_TRUE(pump_obj && island_obj && holder);
    const eng::BoxCollider& pump = *pump_obj->get_component<eng::BoxCollider>();
    const eng::BoxCollider& island = *island_obj->get_component<eng::BoxCollider>();
    game::Player& player = *game::Player::Instance;
    const eng::CharacterController& body = *player.get_component<eng::CharacterController>();

    // The lane side of the cabinet (the lane is south of its island).
    const glm::vec3 pc = pump.transform().transform_point(pump.center);
    const float face_z = pc.z - pump.size.z * 0.5f * std::abs(pump.transform().lossy_scale().z);
    const float top =
        island.transform().transform_point(island.center + glm::vec3(0, island.size.y / 2, 0)).y;
    const float x = std::string(c.where) == "holder" ? holder->transform.position().x : pc.x - 0.85f;
    const glm::vec3 start{x, top + 0.02f, face_z - body.radius - body.skin};

    // The car of this lane: the one parking beside its pump.
    auto lane_car = [&]() -> const game::Car* {
        for (const game::Car* car : w().find_objects_of_type<game::Car>()) {
            const glm::vec3 at = car->transform().position();
            if (parked(*car) && std::abs(at.z - pc.z) < 3.5f && std::abs(at.x - pc.x) < 4.f) return car;
        }
        return nullptr;
    };
    // The player takes over after the level's opening; a car that parked
    // meanwhile (level 2's first) goes, and the lane's next one is sent.
    for (int i = 0; i < 60 * 20 && !hud().controls->active_in_hierarchy(); ++i)
        w().step(w().fixed_step);
    ASSERT_TRUE(hud().controls->active_in_hierarchy());
    if (const game::Car* early = lane_car()) {
        eng::GameObject* spawner_obj = find("World/Station/CarSpawner" + std::to_string(c.lane));
        ASSERT_TRUE(spawner_obj);
        auto& spawner = *spawner_obj->get_component<game::CarSpawner>();
        spawner.RemoveSpawn(&const_cast<game::Car*>(early)->game_object());
        run(0.1);
        spawner.Spawn(10.f);
    }
    ASSERT_FALSE(lane_car()) << "the car is already there: the test would not see it arrive";
    player.transform().set_position(start);
    player.transform().set_rotation(eng::euler_to_quat({0.f, 180.f, 0.f})); // facing the lane
    w().step(w().fixed_step);

    // Worst overlap of the body with any car or the lane's pump, and whether the
    // feet sank into the island they stand over.
    float worst = -1.f;
    std::string worst_what;
    auto check = [&] {
        const glm::vec3 feet = player.transform().position();
        for (const game::Car* car : w().find_objects_of_type<game::Car>())
            if (car->body && car->body->is_active_and_enabled())
                if (const float o = overlap(*car->body, body, feet); o > worst)
                    worst = o, worst_what = "a car";
        if (const float o = overlap(pump, body, feet); o > worst) worst = o, worst_what = "the pump";
        const glm::vec3 on = island.transform().inverse_transform_point(feet) - island.center;
        if (std::abs(on.x) < island.size.x / 2 && std::abs(on.z) < island.size.z / 2 && feet.y < top - 0.05f)
            worst = std::max(worst, 1.f), worst_what = "the island";
    };
    const game::Car* car = nullptr;
    for (int i = 0; i < 60 * 60 && !(car = lane_car()); ++i) {
        w().step(w().fixed_step);
        check();
    }
    ASSERT_TRUE(car) << "no car parked at the pump";
    run(1.0); // settled
    check();
    EXPECT_LT(worst, 0.02f) << "the body ended inside " << worst_what << " while the car parked";
    const glm::vec3 waited = player.transform().position();
    EXPECT_LT(glm::distance(glm::vec2(waited.x, waited.z), glm::vec2(start.x, start.z)), 0.1f)
        << "the car shoved the waiting player aside";

    // Off in eight directions, W held for 0.8 s from where the player waited.
    for (int i = 0; i < 8; ++i) {
        const float yaw = 45.f * static_cast<float>(i); // 0 north (the pump), 90 east, 180 south (the car)
        SCOPED_TRACE("heading " + std::to_string(static_cast<int>(yaw)));
        player.transform().set_position(waited);
        player.transform().set_rotation(eng::euler_to_quat({0.f, yaw, 0.f}));
        w().step(w().fixed_step);
        worst = -1.f;
        eng::input::set_axis("Vertical", 1.f);
        for (int f = 0; f < 48; ++f) {
            w().step(w().fixed_step);
            check();
        }
        eng::input::set_axis("Vertical", 0.f);
        EXPECT_LT(worst, 0.02f) << "walked into " << worst_what;
        const glm::vec3 to = player.transform().position();
        if (i == 2 || i == 6) { // along the car and the island
            EXPECT_GT(std::abs(to.x - waited.x), 1.5f) << "the way along the car is blocked";
        }
    }
    EXPECT_TRUE(parked(*car)) << "the car kept its place";
}

INSTANTIATE_TEST_SUITE_P(LanesOfLevels2And6, ParkedCarRoom,
                         ::testing::Values(Waiting{2, 1, "holder"}, Waiting{2, 1, "beside"},
                                           Waiting{6, 1, "holder"}, Waiting{6, 1, "beside"},
                                           Waiting{6, 2, "holder"}, Waiting{6, 2, "beside"},
                                           Waiting{6, 3, "holder"}, Waiting{6, 3, "beside"}),
                         [](const ::testing::TestParamInfo<Waiting>& i) {
                             return "Level" + std::to_string(i.param.level) + "Lane" +
                                    std::to_string(i.param.lane) + "_" + i.param.where;
                         });

} // namespace
