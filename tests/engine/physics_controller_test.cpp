// The character controller: standing on the ground, sliding along walls,
// steps it climbs and boxes it cannot, and trigger volumes it walks through.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"

namespace {

// A floor, and a player-sized controller standing on it.
struct Rig {
    Rig() {
        // A floor whose top is at y = 0.
        block("floor", {0, -0.5f, 0}, {100, 1, 100});
        player = &eng::create_object("player");
        player->transform.set_position({0, 0.1f, 0}); // feet just above the floor
        cc = &player->add_component<eng::CharacterController>();
        cc->center = {0, 1, 0};
        cc->radius = 0.4f;
        cc->height = 2.f;
    }
    eng::GameObject& block(const char* name, glm::vec3 pos, glm::vec3 size) {
        auto& o = eng::create_object(name);
        o.transform.set_position(pos);
        o.add_component<eng::BoxCollider>(size);
        return o;
    }
    // Walks like the player does: a fixed velocity plus one frame's worth of gravity speed.
    void walk(glm::vec3 velocity, int frames) {
        const float dt = 1.f / 60.f;
        for (int i = 0; i < frames; ++i) {
            world.step(dt);
            cc->move(velocity * dt + glm::vec3(0, -9.81f * dt, 0));
        }
    }
    glm::vec3 feet() const { return player->transform.position(); }
    eng::World world;
    eng::GameObject* player = nullptr;
    eng::CharacterController* cc = nullptr;
};

class Controller : public ::testing::Test, public Rig {};

TEST_F(Controller, StandsOnTheFloorAndIsGrounded) {
    walk({0, 0, 0}, 10);
    EXPECT_TRUE(cc->is_grounded());
    EXPECT_NEAR(feet().y, cc->skin, 0.03f);
    walk({3, 0, 0}, 60);
    EXPECT_TRUE(cc->is_grounded());
    EXPECT_NEAR(feet().x, 3.f, 0.05f);
    EXPECT_NEAR(feet().y, cc->skin, 0.03f);
    EXPECT_NEAR(cc->velocity().x, 3.f, 0.05f);
}

TEST_F(Controller, NotGroundedInTheAirUntilItLands) {
    player->transform.set_position({0, 3, 0});
    world.step(1.f / 60.f);
    cc->move({0, -0.1f, 0});
    EXPECT_FALSE(cc->is_grounded());
    EXPECT_NEAR(feet().y, 2.9f, 1e-4f);
    cc->move({0, -5.f, 0}); // would end below the floor
    EXPECT_TRUE(cc->is_grounded());
    EXPECT_NEAR(feet().y, cc->skin, 0.03f);
}

TEST_F(Controller, SlidesAlongAWallMetAtFortyFiveDegrees) {
    block("wall", {0, 1, 2.5f}, {40, 2, 1}); // face at z = 2
    walk(glm::vec3(1, 0, 1) * 3.f, 60);      // 3 units along x and along z
    EXPECT_LE(feet().z + cc->radius, 2.f);
    EXPECT_GT(feet().z + cc->radius, 2.f - 2.f * cc->skin - 0.02f);
    EXPECT_GT(feet().x, 2.6f); // kept most of its motion along the wall
    EXPECT_TRUE(cc->hit_sides());
    EXPECT_TRUE(cc->is_grounded());
}

TEST_F(Controller, StepsUpLowBoxesAndIsBlockedByTallOnes) {
    struct Case {
        const char* name;
        float height;
        bool climbs;
    };
    const Case cases[] = {
        {"kerb below the step offset", 0.2f, true},
        {"box as high as a counter", 1.0f, false},
        {"box just above the step offset", 0.4f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.block("box", {5, c.height / 2, 0}, {6, c.height, 4}); // near face at x = 2
        r.walk({3, 0, 0}, 90);                                  // aims for x = 4.5
        if (c.climbs) {
            EXPECT_NEAR(r.feet().x, 4.5f, 0.1f);
            EXPECT_NEAR(r.feet().y, c.height + r.cc->skin, 0.03f);
        } else {
            EXPECT_LE(r.feet().x + r.cc->radius, 2.f);
            EXPECT_NEAR(r.feet().y, r.cc->skin, 0.03f);
        }
        EXPECT_TRUE(r.cc->is_grounded());
    }
}

TEST_F(Controller, WalksUpSlopesUpToTheSlopeLimit) {
    struct Case {
        const char* name;
        float degrees;
        bool climbs;
    };
    const Case cases[] = {{"gentle ramp", 30.f, true}, {"steep bank", 60.f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        // A long box whose top face rises from the floor at x = 2.
        float a = glm::radians(c.degrees);
        glm::vec3 along(std::cos(a), std::sin(a), 0), up(-std::sin(a), std::cos(a), 0);
        auto& ramp = r.block("ramp", glm::vec3(2, 0, 0) + along * 10.f - up * 0.5f, {20, 1, 4});
        ramp.transform.set_euler_angles({0, 0, c.degrees});
        r.walk({3, 0, 0}, 90);
        if (c.climbs) {
            EXPECT_GT(r.feet().x, 4.f);
            // The round bottom rests on the slope a little above the point below its axis.
            float rest = (r.cc->radius + r.cc->skin) / std::cos(a) - r.cc->radius;
            EXPECT_NEAR(r.feet().y, (r.feet().x - 2.f) * std::tan(a) + rest, 0.03f);
        } else {
            EXPECT_LT(r.feet().x, 2.f);
            EXPECT_NEAR(r.feet().y, r.cc->skin, 0.03f);
        }
    }
}

TEST_F(Controller, WalksThroughTriggersAndMeetsThem) {
    struct Counter : eng::Component {
        int enters = 0;
        void on_trigger_enter(eng::Collider&) override { ++enters; }
    };
    auto& zone = eng::create_object("zone");
    zone.transform.set_position({2, 1, 0});
    zone.add_component<eng::BoxCollider>(glm::vec3(1, 2, 4)).is_trigger = true;
    auto& counter = zone.add_component<Counter>();
    walk({3, 0, 0}, 60);
    EXPECT_NEAR(feet().x, 3.f, 0.05f);
    EXPECT_EQ(counter.enters, 1);
}

TEST_F(Controller, PushedOutOfABoxThatAppearsAroundIt) {
    walk({0, 0, 0}, 5);
    block("crate", {0.6f, 1, 0}, {0.6f, 2, 2}); // overlaps the capsule's +x side
    walk({0, 0, 0}, 2);
    EXPECT_LE(feet().x + cc->radius, 0.3f + 1e-3f);
}

TEST_F(Controller, DisabledControllerDoesNotMove) {
    cc->set_enabled(false);
    cc->move({1, 0, 0});
    EXPECT_EQ(feet(), glm::vec3(0, 0.1f, 0));
}

} // namespace

// A body standing still repeats its last move while nothing around it changes;
// every change near it must be seen. Each case stands the player still for a
// while, makes one change, and compares with a fresh rig that had the change
// from the start.
TEST(ControllerStandingStill, SeesEveryChangeAroundIt) {
    struct Case {
        const char* what;
        std::function<void(Rig&)> change;
    };
    auto floor_of = [](Rig& r) { return r.world.find("floor"); };
    const Case cases[] = {
        {"the floor is switched off",
         [&](Rig& r) { floor_of(r)->get_component<eng::BoxCollider>()->set_enabled(false); }},
        {"the floor is lowered",
         [&](Rig& r) {
             floor_of(r)->transform.local_position = {0, -0.8f, 0};
         }},
        {"the floor shrinks",
         [&](Rig& r) {
             floor_of(r)->get_component<eng::BoxCollider>()->size = {100, 0.4f, 100};
         }},
        {"the floor no longer meets the player",
         [&](Rig& r) {
             floor_of(r)->layer = 3;
             r.world.service<eng::PhysicsWorld>().ignore_layer_collision(0, 3);
         }},
        {"a crate appears inside the body",
         [&](Rig& r) {
             r.block("crate", {0.5f, 1, 0}, {0.6f, 2, 2});
         }},
        {"a crate slides into the body",
         [&](Rig& r) {
             r.world.find("far crate")->transform.set_position({0.5f, 1, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        glm::vec3 feet;
        bool grounded;
        {
            Rig r;
            r.block("far crate", {30, 1, 30}, {0.6f, 2, 2});
            r.walk({0, 0, 0}, 30); // settled: the same move every frame
            c.change(r);
            r.walk({0, 0, 0}, 20);
            feet = r.feet();
            grounded = r.cc->is_grounded();
        }
        Rig fresh;
        fresh.block("far crate", {30, 1, 30}, {0.6f, 2, 2});
        c.change(fresh);
        fresh.walk({0, 0, 0}, 20);
        // The same situation reached either way: not stuck where the player stood.
        EXPECT_EQ(grounded, fresh.cc->is_grounded());
        EXPECT_NEAR(feet.x, fresh.feet().x, 0.05f);
        EXPECT_NEAR(feet.y, fresh.feet().y, 0.05f);
    }
}
