// Ray casts and overlap queries: lengths, layer masks, triggers, which object
// a hit belongs to, and that queries see objects where they are now.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"

namespace {

// Builds small scenes of boxes in a world and checks what ray casts and sphere overlaps report
// about them. The tests place unit boxes with wall(), shoot with cast(), which runs straight along
// +Z, and compare the object, the distance and the owning body of the hit. Only one test runs
// frames; the others ask right after placing or changing an object. Tests that loop over cases
// make a new World for each case, so that nothing from an earlier case can be hit.
class Queries : public ::testing::Test {
  protected:
    // A unit box whose near face (towards the origin along +Z) is at distance `face`.
    eng::GameObject& wall(const char* name, float face, int layer = 0, bool trigger = false,
                          eng::GameObject* parent = nullptr) {
        auto& o = eng::create_object(name, parent);
        // The position is the centre of the box, so half its depth is added: a face of 3 puts the
        // centre at z = 3.5 and the box from 3 to 4.
        o.transform.set_position({0, 0, face + 0.5f});
        o.layer = layer;
        o.add_component<eng::BoxCollider>(glm::vec3(1.f)).is_trigger = trigger;
        return o;
    }
    std::optional<eng::RaycastHit> cast(float length, uint32_t mask = eng::kAllLayers, bool triggers = false,
                                        glm::vec3 from = glm::vec3(0.f)) {
        return physics().raycast(eng::Ray{from, {0, 0, 1}}, length, mask, triggers);
    }
    eng::PhysicsWorld& physics() { return eng::world().service<eng::PhysicsWorld>(); }
    eng::World world;
};

TEST_F(Queries, RayLengthMaskAndTriggers) {
    struct Case {
        const char* name;
        float face;
        int layer;
        bool trigger;
        float length;
        uint32_t mask;
        bool hit_triggers;
        bool hits;
    };
    // Each row changes what decides a hit: reach, layer or trigger flag. In the last row the face
    // lies at the ray's origin, and a ray of length 0 must still report nothing.
    const Case cases[] = {
        {"10.5 away, 10-unit ray", 10.5f, 0, false, 10.f, eng::kAllLayers, false, false},
        {"10.5 away, 11-unit ray", 10.5f, 0, false, 11.f, eng::kAllLayers, false, true},
        {"layer in the mask", 3.f, 8, false, 10.f, eng::layer_mask({0, 8}), false, true},
        {"layer not in the mask", 3.f, 8, false, 10.f, eng::layer_mask({0, 9}), false, false},
        {"empty mask", 3.f, 0, false, 10.f, 0u, false, false},
        {"trigger skipped", 3.f, 0, true, 10.f, eng::kAllLayers, false, false},
        {"trigger asked for", 3.f, 0, true, 10.f, eng::kAllLayers, true, true},
        {"zero length", 0.f, 0, false, 0.f, eng::kAllLayers, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new world, the solid target left by the "empty mask" row would be hit in the
        // "trigger skipped" row, where no hit is expected.
        eng::World w;
        wall("target", c.face, c.layer, c.trigger);
        auto hit = eng::world().service<eng::PhysicsWorld>().raycast(eng::Ray{{0, 0, 0}, {0, 0, 1}}, c.length,
                                                                     c.mask, c.hit_triggers);
        // Stops here on a mismatch; the check below is for rows that rightly have no hit to look
        // into.
        ASSERT_EQ(hit.has_value(), c.hits);
        if (hit) {
            EXPECT_NEAR(hit->distance, c.face, 1e-3f);
            EXPECT_NEAR(hit->point.z, c.face, 1e-3f);
            // The normal points out of the face and back at the ray, so it is -1 along z.
            EXPECT_NEAR(hit->normal.z, -1.f, 1e-4f);
            EXPECT_EQ(hit->game_object->name, "target");
        }
    }
}

TEST_F(Queries, ClosestHitWinsAndTheOriginsOwnColliderIsIgnored) {
    // The farther box is created first, so returning the first one made would fail.
    wall("far", 8.f);
    wall("near", 5.f);
    auto hit = cast(20.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->game_object->name, "near");
    // From inside "near" the ray passes out of it and meets "far".
    hit = cast(20.f, eng::kAllLayers, false, {0, 0, 5.5f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->game_object->name, "far");
    // The ray starts at z = 5.5, the centre of "near", and the face of "far" is at 8, so 2.5
    // remain.
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
}

// A hit's body is the closest object carrying a Body, going from the collider's own object up
// through its parents, or the collider's own object if there is none. The chain here is cap, door,
// car.
TEST_F(Queries, HitReportsTheBodyThatOwnsTheCollider) {
    struct Case {
        const char* name;
        const char* marked; // object carrying the Body marker, or nullptr
        const char* body;
    };
    const Case cases[] = {
        {"no body: the collider's own object", nullptr, "cap"},
        {"body on the root", "car", "car"},
        {"nearest body wins", "door", "door"},
        {"body on the collider's own object", "cap", "cap"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World w;
        auto& car = eng::create_object("car");
        auto& door = eng::create_object("door", &car);
        auto& cap = wall("cap", 3.f, 0, false, &door);
        if (c.marked) eng::world().find(c.marked)->add_component<eng::Body>();
        // This case needs a Body on both door and car to show that the closer one wins. It is
        // picked by its name, so the text must stay the same as in the table.
        if (std::string(c.name) == "nearest body wins") car.add_component<eng::Body>();
        auto hit = eng::world().service<eng::PhysicsWorld>().raycast(eng::Ray{{0, 0, 0}, {0, 0, 1}}, 10.f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->game_object, &cap);
        EXPECT_EQ(hit->collider, cap.get_component<eng::BoxCollider>());
        EXPECT_EQ(hit->body->name, c.body);
    }
}

TEST_F(Queries, RaysSeeObjectsWhereTheyAreNow) {
    auto& o = wall("mover", 3.f);
    ASSERT_TRUE(cast(5.f));
    o.transform.set_position({0, 0, 20}); // no frame has run since
    EXPECT_FALSE(cast(5.f));
    o.transform.local_scale = {1, 1, 40}; // reaches back to z = 0
    // Starts at z = -2, outside the stretched box, so that the ray has a front face to meet at z =
    // 0.
    auto hit = cast(5.f, eng::kAllLayers, false, {0, 0, -2});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2.f, 1e-3f);
    o.get_component<eng::BoxCollider>()->size = {1, 1, 0.5f}; // now from z = 10 to 30
    // Size 0.5 times scale 40 is 20 deep around z = 20, so the near face at 10 is beyond the
    // 5-unit ray.
    EXPECT_FALSE(cast(5.f));
}

TEST_F(Queries, InactiveOrDisabledCollidersAreNotHit) {
    auto& a = wall("a", 3.f);
    a.set_active(false);
    EXPECT_FALSE(cast(10.f));
    // Active again before the collider is switched off, so the next miss is due to the collider
    // alone.
    a.set_active(true);
    a.get_component<eng::BoxCollider>()->set_enabled(false);
    EXPECT_FALSE(cast(10.f));
    a.get_component<eng::BoxCollider>()->set_enabled(true);
    EXPECT_TRUE(cast(10.f));
}

TEST_F(Queries, BrokenPlacementsAreLeftOut) {
    auto& lost = eng::create_object("lost");
    lost.transform.set_position({std::nanf(""), 0, 0});
    lost.add_component<eng::BoxCollider>(glm::vec3(1.f));
    wall("target", 3.f);
    // Frames run with the NaN position in place, so stepping has to cope with it as well as the
    // ray cast.
    world.run_frames(2);
    auto hit = cast(10.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->game_object->name, "target");
    // Its box now spans z = 1 to 2, in front of the target at 3, so it must be the closest hit.
    lost.transform.set_position({0, 0, 1.5f}); // back in place: it counts again
    hit = cast(10.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->game_object, &lost);
}

TEST_F(Queries, RayFromTheCentreOfTheView) {
    auto& cam = eng::create_object("camera");
    cam.add_component<eng::Camera>();
    cam.transform.set_position({0, 1.6f, -4});
    auto& target = eng::create_object("pump");
    target.transform.set_position({0, 1.6f, 4});
    target.add_component<eng::BoxCollider>(glm::vec3(1.f));
    // {0.5, 0.5} is the middle of the view. The camera looks along +Z from z = -4 and the near
    // face is at 3.5, so the hit is 7.5 away, within the 10 allowed.
    auto hit =
        physics().raycast_from_camera(*cam.get_component<eng::Camera>(), {0.5f, 0.5f}, 10.f, eng::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->game_object, &target);
    cam.transform.set_euler_angles({0, 90, 0}); // looking along +X now
    EXPECT_FALSE(physics().raycast_from_camera(*cam.get_component<eng::Camera>(), {0.5f, 0.5f}, 10.f,
                                               eng::kAllLayers));
}

TEST_F(Queries, OverlapSphereFindsEachColliderOnce) {
    auto& a = eng::create_object("a");
    a.add_component<eng::BoxCollider>(glm::vec3(1.f));
    a.add_component<eng::SphereCollider>(0.8f);
    auto& b = eng::create_object("b");
    b.transform.set_position({1.2f, 0, 0});
    b.add_component<eng::CapsuleCollider>(0.3f, 2.f);
    b.layer = 4;
    auto& t = eng::create_object("t");
    t.add_component<eng::SphereCollider>(0.5f).is_trigger = true;
    auto& far = eng::create_object("far");
    far.transform.set_position({10, 0, 0});
    far.add_component<eng::BoxCollider>();

    // Adds the type name because "a" carries two colliders that its object name alone could not
    // tell apart.
    auto names = [](const std::vector<eng::Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs)
            out.push_back(c->game_object().name + ":" + c->type_name());
        return out;
    };
    using V = std::vector<std::string>;
    // The sphere covers x = 0 to 1 and the capsule's side begins at 1.2 - 0.3 = 0.9, so "b" is
    // just reached. The lists are compared in order, which here follows the order in which the
    // colliders were added.
    EXPECT_EQ(names(physics().overlap_sphere({0.5f, 0, 0}, 0.5f)),
              (V{"a:BoxCollider", "a:SphereCollider", "b:CapsuleCollider"}));
    // Inverting the mask keeps every layer but 4, which leaves out "b".
    EXPECT_EQ(names(physics().overlap_sphere({0.5f, 0, 0}, 0.5f, ~eng::layer_mask({4}))),
              (V{"a:BoxCollider", "a:SphereCollider"}));
    EXPECT_EQ(names(physics().overlap_sphere({0.5f, 0, 0}, 0.5f, eng::kAllLayers, true)),
              (V{"a:BoxCollider", "a:SphereCollider", "b:CapsuleCollider", "t:SphereCollider"}));
    EXPECT_TRUE(physics().overlap_sphere({5, 0, 0}, 1.f).empty());
}

} // namespace
