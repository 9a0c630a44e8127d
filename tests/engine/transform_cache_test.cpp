// World placements are cached: every way of changing an object or one of its
// ancestors must mark the cache stale, so that what a child reports always
// equals its placement composed afresh from the local fields.
#include <gtest/gtest.h>

#include <functional>

#include "engine/world.h"

using namespace eng;

namespace {

// Multiplies local matrices from the topmost ancestor down to the object. It reads local values
// and parent links, not world placements, so a stale cache cannot leak into the expected result.
glm::mat4 composed(const GameObject& o) {
    const glm::mat4 local = o.transform.local_matrix();
    return o.parent() ? composed(*o.parent()) * local : local;
}

// Built from quaternions alone, so scale anywhere in the chain does not affect the expected
// rotation.
glm::quat composed_rotation(const GameObject& o) {
    return o.parent() ? composed_rotation(*o.parent()) * o.transform.local_rotation
                      : o.transform.local_rotation;
}

// Root, Mid and Leaf form one line of descent; Other stands outside it, to serve as a new parent
// or as an unrelated object. The turn on Mid and the uneven scale on Leaf make a wrong
// multiplication order show up.
struct Chain : ::testing::Test {
    World w;
    GameObject& root = create_object("Root");
    GameObject& mid = create_object("Mid", &root);
    GameObject& leaf = create_object("Leaf", &mid);
    GameObject& other = create_object("Other");

    Chain() {
        root.transform.local_position = {1, 2, 3};
        mid.transform.local_position = {0, 1, 0};
        mid.transform.local_rotation = euler_to_quat({0, 30, 0});
        leaf.transform.local_position = {2, 0, 0};
        leaf.transform.local_scale = {1, 2, 1};
        other.transform.local_position = {-5, 0, 0};
        other.transform.local_scale = glm::vec3(2.f);
    }

    // What the leaf reports, from its cache when it is fresh.
    void expect_leaf_current(const char* what) {
        // The comparisons allow no tolerance, so even a rounding difference from another order of
        // multiplication would fail.
        EXPECT_EQ(leaf.transform.world_matrix(), composed(leaf)) << what;
        // The leaf's origin is its local position carried through the parent's placement; the 1 in
        // the fourth component lets translation apply.
        EXPECT_EQ(leaf.transform.position(),
                  glm::vec3(composed(mid) * glm::vec4(leaf.transform.local_position.get(), 1.f)))
            << what;
        EXPECT_EQ(leaf.transform.rotation(), composed_rotation(leaf)) << what;
        const glm::vec3 p{0.5f, 0.25f, -1.f};
        // Converting a world point to local space must also follow the current placement, not an
        // earlier one.
        EXPECT_EQ(leaf.transform.inverse_transform_point(p),
                  glm::vec3(glm::inverse(composed(leaf)) * glm::vec4(p, 1.f)))
            << what;
    }
};

// The cases run one after another on the same objects and each starts from what the previous one
// left. A new case must therefore really change something at its place in the list, since writing
// an equal value keeps the version.
TEST_F(Chain, EveryWriteReachesTheWholeSubtree) {
    struct Case {
        const char* what;
        std::function<void(Chain&)> change;
    };
    const Case cases[] = {
        {"root position field",
         [](Chain& c) {
             // A plain field write on Root, with no setter involved, has to reach Leaf two levels
             // below.
             c.root.transform.local_position = {4, 0, 0};
         }},
        {"root position +=", [](Chain& c) { c.root.transform.local_position += glm::vec3(0, 0, 1); }},
        {"mid rotation field",
         [](Chain& c) {
             c.mid.transform.local_rotation = euler_to_quat({10, 0, 0});
         }},
        {"mid rotation *=",
         [](Chain& c) {
             c.mid.transform.local_rotation *= euler_to_quat({0, 0, 15});
         }},
        {"root scale field",
         [](Chain& c) {
             c.root.transform.local_scale = {3, 1, 1};
         }},
        {"root scale *=", [](Chain& c) { c.root.transform.local_scale *= 0.5f; }},
        {"leaf's own position",
         [](Chain& c) {
             c.leaf.transform.local_position = {0, 0, 7};
         }},
        {"set_position",
         [](Chain& c) {
             c.mid.transform.set_position({9, 9, 9});
         }},
        {"set_position keeping children",
         [](Chain& c) {
             c.root.transform.set_position({0, 0, 0}, false);
         }},
        {"set_rotation",
         [](Chain& c) {
             c.root.transform.set_rotation(euler_to_quat({0, 90, 0}));
         }},
        {"rotate_local",
         [](Chain& c) {
             c.mid.transform.rotate_local({0, 45, 0});
         }},
        {"euler angles",
         [](Chain& c) {
             c.root.transform.set_local_euler_angles({0, 0, 20});
         }},
        {"look_at",
         [](Chain& c) {
             c.mid.transform.look_at({0, 0, 50});
         }},
        {"translate",
         [](Chain& c) {
             c.root.transform.translate({1, 1, 1});
         }},
        {"new parent", [](Chain& c) { c.mid.set_parent(&c.other, false); }},
        {"new parent keeping the world placement", [](Chain& c) { c.mid.set_parent(&c.root); }},
        {"to the scene root", [](Chain& c) { c.mid.set_parent(nullptr, false); }},
        {"the new parent moves",
         [](Chain& c) {
             // The comma operator runs these from left to right. Reading the leaf's position after
             // the new parent is set refreshes its cache, so the move of Other is tested against a
             // fresh cache and not one still stale from the change of parent.
             c.mid.set_parent(&c.other, false), c.leaf.transform.position(),
                 c.other.transform.local_position = {0, 5, 0};
         }},
    };
    for (const Case& c : cases) {
        // This also fills the leaf's cache before the change. A change that failed to mark it
        // stale would then return the old placement and be caught.
        expect_leaf_current("before");
        const uint64_t version = leaf.transform.world_version();
        c.change(*this);
        expect_leaf_current(c.what);
        // The version only has to differ; the test does not rely on it growing by a given step.
        EXPECT_NE(leaf.transform.world_version(), version) << c.what;
    }
}

TEST_F(Chain, VersionsHoldWhileNothingMoves) {
    const uint64_t version = leaf.transform.world_version();
    // Neither moving an unrelated object nor reading placements may give the leaf a new version.
    other.transform.local_position = {7, 7, 7}; // not an ancestor
    leaf.transform.position();
    mid.transform.rotation();
    EXPECT_EQ(leaf.transform.world_version(), version);
    EXPECT_EQ(root.transform.position(), glm::vec3(1, 2, 3));
}

} // namespace

namespace {

// Writing what a field already holds is no change: nothing below looks moved.
TEST_F(Chain, WritingTheSameValueKeepsTheVersions) {
    const uint64_t version = leaf.transform.world_version();
    root.transform.local_position = glm::vec3(1, 2, 3);
    // Copies the value out first, so this is an assignment of an equal plain quaternion.
    mid.transform.local_rotation = glm::quat(mid.transform.local_rotation.get());
    leaf.transform.local_scale = glm::vec3(1, 2, 1);
    // Root has no parent, so its world position equals its local one and the setter writes back
    // the same value.
    root.transform.set_position(root.transform.position());
    EXPECT_EQ(leaf.transform.world_version(), version);
    // Only z differs, 4 instead of 3, which shows that the equality check looks at the whole
    // vector and that real writes still get through.
    root.transform.local_position = glm::vec3(1, 2, 4);
    EXPECT_NE(leaf.transform.world_version(), version);
    expect_leaf_current("after a real write");
}

} // namespace
