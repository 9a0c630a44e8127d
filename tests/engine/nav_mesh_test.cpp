// The navigation mesh: what it is built from, paths around what is cut out of
// it, points it cannot reach, and when it is rebuilt.
#include <gtest/gtest.h>

#include <cmath>

#include <functional>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_shapes.h"
#include "engine/physics/collider.h"
#include "engine/world.h"

namespace {

// A 20 x 20 yard whose ground is at y = 0.
struct Yard {
    Yard() { ground("ground", {0, -0.5f, 0}, {20, 1, 20}); }
    eng::GameObject& ground(const char* name, glm::vec3 pos, glm::vec3 size) {
        auto& o = eng::create_object(name);
        o.transform.set_position(pos);
        o.add_component<eng::NavWalkable>(size);
        return o;
    }
    eng::GameObject& thing(const char* name, glm::vec3 pos) {
        auto& o = eng::create_object(name);
        o.transform.set_position(pos);
        return o;
    }
    eng::NavMesh& nav() { return eng::world().service<eng::NavMesh>(); }
    eng::World world;
};

// Sums the straight pieces between corners. Starting at 1 makes an empty or one-point path 0
// without computing size() - 1, which would wrap round for an empty one.
float length(const std::vector<glm::vec3>& path) {
    float l = 0;
    for (size_t i = 1; i < path.size(); ++i)
        l += glm::distance(path[i - 1], path[i]);
    return l;
}

// A wall across the straight line from (-5, 0, 0) to (5, 0, 0), 8 long.
using WallMaker = std::function<void(eng::GameObject&)>;
struct WallCase {
    const char* name;
    WallMaker make;
    bool blocks;
};
// The last two entries are the counterpart: a box that must cut nothing, so that a mesh cutting
// every shape it finds would fail too.
const WallCase kWalls[] = {
    {"static obstacle",
     [](eng::GameObject& o) { o.add_component<eng::NavStaticObstacle>(glm::vec3(1, 2, 8)); }, true},
    {"carving collider",
     [](eng::GameObject& o) { o.add_component<eng::BoxCollider>(glm::vec3(1, 2, 8)).carve = true; }, true},
    {"moving obstacle", [](eng::GameObject& o) { o.add_component<eng::NavObstacle>(glm::vec3(1, 2, 8)); },
     true},
    {"collider without carve",
     [](eng::GameObject& o) { o.add_component<eng::BoxCollider>(glm::vec3(1, 2, 8)); }, false},
    {"obstacle high above the ground",
     [](eng::GameObject& o) {
         // The wall object starts at y = 1, so this raises it to 4; the 1-high box then spans 3.5
         // to 4.5 and leaves the ground below free.
         o.transform.translate({0, 3, 0});
         o.add_component<eng::NavStaticObstacle>(glm::vec3(1, 1, 8));
     },
     false},
};

TEST(NavMesh, PathsGoAroundWhatIsCutOut) {
    for (const auto& c : kWalls) {
        SCOPED_TRACE(c.name);
        Yard y;
        c.make(y.thing("wall", {0, 1, 0}));
        auto path = y.nav().find_path({-5, 0, 0}, {5, 0, 0});
        // Has to stop the test when it fails, since front() and back() of an empty path are
        // undefined.
        ASSERT_GE(path.size(), 2u);
        EXPECT_NEAR(glm::distance(path.front(), glm::vec3(-5, 0, 0)), 0.f, 0.02f);
        EXPECT_NEAR(glm::distance(path.back(), glm::vec3(5, 0, 0)), 0.f, 0.02f);
        if (c.blocks) {
            // The wall ends at (0, 0, 4), so even through that point the way is 2 * 6.4 = 12.8
            // against 10 straight.
            EXPECT_GT(length(path), 2 * std::sqrt(25.f + 16.f)); // at least round the wall's end
            for (auto& p : path) { // the agent's clearance (0.4) is kept from the wall
                // Corners of the path are expected near x = 0.9 and z = 4.4 on either side. The
                // 0.05 is slack for the mesh's precision: a corner with x within 0.85 of the
                // wall's middle must have z at 4.35 or beyond.
                if (std::abs(p.x) < 0.5f + 0.4f - 0.05f) {
                    EXPECT_GE(std::abs(p.z), 4.f + 0.4f - 0.05f);
                }
            }
        } else {
            // Two points are just start and end, a straight line with no corner.
            EXPECT_EQ(path.size(), 2u);
        }
    }
}

TEST(NavMesh, UnreachablePointsHaveNoPath) {
    struct Case {
        const char* name;
        std::function<void(Yard&)> build;
        glm::vec3 to;
    };
    const Case cases[] = {
        {"island across a gap",
         [](Yard& y) {
             y.ground("island", {30, -0.5f, 0}, {6, 1, 6});
         },
         {30, 0, 0}},
        {"inside a closed pen",
         [](Yard& y) {
             // The four walls overlap at the corners and enclose x 3 to 7, z -2.5 to 2.5. The
             // ground inside is still walkable, so the target lies on the mesh but is cut off from
             // the start.
             for (auto [pos, size] : {std::pair{glm::vec3(5, 1, 3), glm::vec3(6, 2, 1)},
                                      {glm::vec3(5, 1, -3), glm::vec3(6, 2, 1)},
                                      {glm::vec3(2.5f, 1, 0), glm::vec3(1, 2, 6)},
                                      {glm::vec3(7.5f, 1, 0), glm::vec3(1, 2, 6)}})
                 y.thing("pen", pos).add_component<eng::NavStaticObstacle>(size);
         },
         {5, 0, 0}},
        {"far from any ground", [](Yard&) {}, {60, 0, 0}},
        {"high above the ground", [](Yard&) {}, {0, 30, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Yard y;
        c.build(y);
        EXPECT_TRUE(y.nav().find_path({-5, 0, 0}, c.to).empty());
        // Without this second query a mesh that failed to build would pass, because it has no
        // paths at all.
        EXPECT_FALSE(y.nav().find_path({-5, 0, 0}, {-5, 0, 5}).empty()); // the yard itself is fine
    }
}

TEST(NavMesh, HeightsFollowTheGround) {
    Yard y;
    y.ground("kerb", {5, 0.15f, 0}, {4, 0.3f, 4}); // 0.3 high: within the climb of 0.4
    auto path = y.nav().find_path({-5, 0, 0}, {5, 0, 0});
    ASSERT_GE(path.size(), 2u);
    EXPECT_NEAR(path.front().y, 0.f, 0.01f);
    // The query gave y = 0 for the end; the path reports the kerb's top instead.
    EXPECT_NEAR(path.back().y, 0.3f, 0.01f);
    auto p = y.nav().sample_position({-3, 0.5f, 2}, 1.f);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->y, 0.f, 0.01f);
    // The last argument is how far to look: ground 0.5 below is found within 1, ground 2 below is
    // not, and a reach of 0 finds nothing even at ground height.
    EXPECT_FALSE(y.nav().sample_position({-3, 2.f, 2}, 1.f));
    EXPECT_FALSE(y.nav().sample_position({-3, 0, 2}, 0.f));
}

TEST(NavMesh, BuiltWhenFirstNeededAndAgainAfterTheGroundChanges) {
    Yard y;
    // Spans x 10 to 20 and touches the yard's edge at x = 10, so it is the only way to (18, 0, 0).
    auto& bridge = y.ground("bridge", {15, -0.5f, 0}, {10, 1, 2});
    EXPECT_TRUE(y.nav().dirty());
    EXPECT_FALSE(y.nav().find_path({0, 0, 0}, {18, 0, 0}).empty()); // builds now
    EXPECT_FALSE(y.nav().dirty());
    uint64_t v = y.nav().version();

    // Changing the ground only marks the mesh dirty. The rebuild happens in the next query, which
    // is why the version is compared after find_path and not before.
    bridge.set_active(false);
    EXPECT_TRUE(y.nav().dirty());
    EXPECT_TRUE(y.nav().find_path({0, 0, 0}, {18, 0, 0}).empty());
    EXPECT_GT(y.nav().version(), v);

    y.world.register_scene(1, "empty", [](eng::Scene&) {});
    y.world.load_scene(1);
    EXPECT_TRUE(y.nav().dirty());
    EXPECT_FALSE(y.nav().ready()); // nothing walkable in the new scene
}

TEST(NavMesh, BrokenBoxesAreLeftOut) {
    Yard y;
    y.ground("lost", {std::nanf(""), 0, 0}, {4, 1, 4});
    // Only the height is broken here: by x and z this wall would lie across the tested line, so
    // the two-point path shows that it was dropped.
    y.thing("lost wall", {0, std::nanf(""), 0}).add_component<eng::NavStaticObstacle>(glm::vec3(1, 2, 8));
    y.thing("lost crate", {std::nanf(""), 0, 0}).add_component<eng::NavObstacle>(glm::vec3(1, 2, 8));
    EXPECT_EQ(y.nav().find_path({-5, 0, 0}, {5, 0, 0}).size(), 2u);
}

TEST(NavMesh, MovingObstacleFollowsItsObject) {
    Yard y;
    auto& crate = y.thing("crate", {0, 0.5f, 0});
    crate.add_component<eng::NavObstacle>(glm::vec3(1, 1, 1));
    // The reach of 0.1 is much less than the crate's half width of 0.5; a larger one could find
    // free ground beside the crate and hide the cut.
    EXPECT_FALSE(y.nav().sample_position({0, 0, 0}, 0.1f));
    EXPECT_TRUE(y.nav().sample_position({4, 0, 0}, 0.1f));
    crate.transform.set_position({4, 0.5f, 0});
    // The move is followed by a frame before the mesh is asked, while disabling the obstacle
    // further down shows without one.
    y.world.step(0.1f);
    EXPECT_TRUE(y.nav().sample_position({0, 0, 0}, 0.1f));
    EXPECT_FALSE(y.nav().sample_position({4, 0, 0}, 0.1f));
    crate.get_component<eng::NavObstacle>()->set_enabled(false);
    EXPECT_TRUE(y.nav().sample_position({4, 0, 0}, 0.1f));

    // Turned 45 degrees, a long thin obstacle cuts along the diagonal.
    auto& rail = y.thing("rail", {-5, 0.5f, -5});
    rail.transform.set_euler_angles({0, 45, 0});
    rail.add_component<eng::NavObstacle>(glm::vec3(0.2f, 1, 6));
    // Both points are 2.12 from the rail's centre, within its half length of 3, but on opposite
    // diagonals. Turning the cut the wrong way would swap the two results.
    EXPECT_FALSE(y.nav().sample_position({-3.5f, 0, -3.5f}, 0.1f));
    EXPECT_TRUE(y.nav().sample_position({-6.5f, 0, -3.5f}, 0.1f));
}

} // namespace
