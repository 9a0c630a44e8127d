// Navigation agents: walking to a point around obstacles, points they cannot
// reach, speed, stopping and turning.
#include <gtest/gtest.h>

#include <functional>

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_shapes.h"
#include "engine/physics/collider.h"
#include "engine/world.h"

namespace {

constexpr float kDt = 1.f / 60.f;

// A 20 x 20 yard (ground at y = 0) and one walker standing at (-5, 0, 0).
struct Walk {
    // The world member is constructed before this body runs, so create_object has a world to put
    // the objects in.
    Walk() {
        auto& g = eng::create_object("ground");
        // The box is 1 high and centred at -0.5, which puts its top at y = 0; it spans -10 to 10
        // in x and z.
        g.transform.set_position({0, -0.5f, 0});
        g.add_component<eng::NavWalkable>(glm::vec3(20, 1, 20));
        walker = &eng::create_object("walker");
        walker->transform.set_position({-5, 0, 0});
        agent = &walker->add_component<eng::NavAgent>();
    }
    eng::GameObject& thing(const char* name, glm::vec3 pos) {
        auto& o = eng::create_object(name);
        o.transform.set_position(pos);
        return o;
    }
    // Runs frames until the agent has arrived (or the time is up); returns the seconds taken.
    float run(float max_seconds, const std::function<void()>& each_frame = {}) {
        // Time is counted in whole frames, and the callback runs after each step, so it sees the
        // position just reached. A walk that never ends returns about max_seconds, which is why
        // callers compare the result with their limit.
        int frames = 0;
        while (agent->has_path() && frames * kDt < max_seconds) {
            world.step(kDt);
            ++frames;
            if (each_frame) each_frame();
        }
        return frames * kDt;
    }
    glm::vec3 at() const { return walker->transform.position(); }
    eng::World world;
    eng::GameObject* walker = nullptr;
    eng::NavAgent* agent = nullptr;
};

TEST(NavAgent, ReachesAPointAroundAnObstacle) {
    struct Case {
        const char* name;
        std::function<void(eng::GameObject&)> make;
    };
    // Three ways to put the same 1 x 2 x 8 box in the way; each must give the same detour.
    const Case cases[] = {
        {"static obstacle",
         [](eng::GameObject& o) { o.add_component<eng::NavStaticObstacle>(glm::vec3(1, 2, 8)); }},
        {"carving collider",
         [](eng::GameObject& o) { o.add_component<eng::BoxCollider>(glm::vec3(1, 2, 8)).carve = true; }},
        {"moving obstacle",
         [](eng::GameObject& o) { o.add_component<eng::NavObstacle>(glm::vec3(1, 2, 8)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Walk w;
        // Centred at y = 1 the wall stands on the ground and covers x -0.5 to 0.5 and z -4 to 4.
        c.make(w.thing("wall", {0, 1, 0}));
        ASSERT_TRUE(w.agent->set_destination({5, 0, 0}));
        EXPECT_FALSE(w.agent->path_pending());
        EXPECT_FALSE(w.agent->path_partial());
        // The straight way is 10. Even touching the bare corners at x = -0.5 and 0.5, z = 4, the
        // detour is 2 * 6.02 + 1 = 13.04, so 12 separates the two.
        EXPECT_GT(w.agent->remaining_distance(), 12.f); // round the wall, not through it
        bool went_through = false;
        float seconds = w.run(20.f, [&] {
            glm::vec3 p = w.at();
            // Tests the wall's bare footprint, without clearance, in every frame; the end position
            // alone would not show a walk through the wall.
            went_through |= std::abs(p.x) < 0.5f && std::abs(p.z) < 4.f;
        });
        EXPECT_LT(seconds, 20.f);
        EXPECT_FALSE(went_through);
        EXPECT_LT(glm::distance(w.at(), glm::vec3(5, 0, 0)), 0.02f);
        EXPECT_FALSE(w.agent->has_path());
        w.world.step(kDt);
        EXPECT_EQ(w.agent->velocity(), glm::vec3(0.f));
    }
}

TEST(NavAgent, ObstacleAppearingOnTheWayIsWalkedAround) {
    Walk w;
    auto& crate = w.thing("crate", {0, 0.5f, 0});
    auto& obstacle = crate.add_component<eng::NavObstacle>(glm::vec3(1, 1, 4));
    // Disabled before the destination is set, so the first path is planned as if the crate were
    // not there.
    obstacle.set_enabled(false);
    ASSERT_TRUE(w.agent->set_destination({5, 0, 0}));
    EXPECT_NEAR(w.agent->remaining_distance(), 10.f, 0.05f); // straight at first
    w.world.run_for(0.5);
    // No second set_destination follows: the agent has to notice the new cut and change its way by
    // itself.
    obstacle.set_enabled(true);
    bool went_through = false;
    w.run(20.f, [&] { went_through |= std::abs(w.at().x) < 0.5f && std::abs(w.at().z) < 2.f; });
    EXPECT_FALSE(went_through);
    EXPECT_LT(glm::distance(w.at(), glm::vec3(5, 0, 0)), 0.02f);
}

TEST(NavAgent, WalksAlongTheEdgeOfAnObstaclesClearance) {
    // The walk passes exactly along an edge of a turned box's clearance; past its corner
    // the way must not lead back round it (the agent would rock on the spot).
    Walk w;
    // This ground reaches 60 units each way and shares the yard's top at y = 0; the walk below
    // lies far outside the 20 x 20 yard.
    w.thing("forecourt", {0, -0.5f, 0}).add_component<eng::NavWalkable>(glm::vec3(120, 1, 120));
    auto& pump = w.thing("pump", {31.5f, 1, -43});
    // At 87 degrees the 3-unit side lies almost along z, so the box reaches about 1.54 from its
    // centre, to z = -44.54. That leaves 0.46 to the line z = -45, barely more than the clearance
    // of 0.4.
    pump.transform.set_euler_angles({0, 87, 0});
    pump.add_component<eng::NavStaticObstacle>(glm::vec3(3, 2, 1.5f));
    w.agent->warp({25, 0, -45});
    ASSERT_TRUE(w.agent->set_destination({45, 0, -45}));
    // An agent rocking at the corner would never finish, so the time limit is what catches it.
    EXPECT_LT(w.run(10.f), 10.f);
    EXPECT_LT(glm::distance(w.at(), glm::vec3(45, 0, -45)), 0.02f);
}

TEST(NavAgent, UnreachableDestinations) {
    {
        SCOPED_TRACE("island across a gap: walks to the nearest reachable point");
        Walk w;
        auto& island = w.thing("island", {30, -0.5f, 0});
        island.add_component<eng::NavWalkable>(glm::vec3(6, 1, 6));
        // True means that a walk has begun, not that the point can be reached; path_partial()
        // tells the two apart.
        ASSERT_TRUE(w.agent->set_destination({30, 0, 0}));
        EXPECT_TRUE(w.agent->path_partial());
        w.run(20.f);
        EXPECT_FALSE(w.agent->has_path());
        EXPECT_NEAR(w.at().x, 10.f - 0.4f, 0.25f); // at the yard's edge, its clearance kept
        // The mesh itself returns no path for the same target. Settling for the nearest reachable
        // point is left to the agent.
        EXPECT_TRUE(w.world.service<eng::NavMesh>().find_path(w.at(), {30, 0, 0}).empty());
    }
    {
        SCOPED_TRACE("nowhere near the mesh");
        Walk w;
        // Unlike the island, this point has no walkable ground near it, so there is no partial
        // walk either.
        EXPECT_FALSE(w.agent->set_destination({60, 0, 0}));
        EXPECT_FALSE(w.agent->has_path());
    }
    {
        SCOPED_TRACE("agent disabled");
        Walk w;
        w.agent->set_enabled(false);
        EXPECT_FALSE(w.agent->set_destination({5, 0, 0}));
    }
    {
        SCOPED_TRACE("agent off the mesh");
        Walk w;
        w.walker->transform.set_position({-50, 0, 0});
        EXPECT_FALSE(w.agent->set_destination({5, 0, 0}));
        EXPECT_FALSE(w.agent->is_on_nav_mesh());
    }
}

TEST(NavAgent, SpeedStoppingAndHolding) {
    Walk w;
    w.agent->speed = 2.f;
    // At 100 units per second squared, speed 2 is reached in 0.02 s, so the start costs almost
    // nothing: one second covers 2 units, from x = -5 to -3.
    w.agent->acceleration = 100.f;
    w.agent->stopping_distance = 1.f;
    ASSERT_TRUE(w.agent->set_destination({5, 0, 0}));
    EXPECT_LT(glm::distance(w.agent->steering_target(), glm::vec3(5, 0, 0)), 0.01f);
    w.world.run_for(1.0);
    EXPECT_NEAR(w.at().x, -3.f, 0.1f);
    EXPECT_NEAR(w.agent->velocity().x, 2.f, 0.01f);
    // Measured to the destination itself, 5 - (-3) = 8, without taking off the stopping distance.
    EXPECT_NEAR(w.agent->remaining_distance(), 8.f, 0.1f);

    // Holding stops the movement but keeps the path, so clearing the flag is enough to walk on.
    w.agent->is_stopped = true;
    w.world.run_for(1.0);
    EXPECT_NEAR(w.at().x, -3.f, 0.1f);
    EXPECT_EQ(w.agent->velocity(), glm::vec3(0.f));
    EXPECT_TRUE(w.agent->has_path());

    w.agent->is_stopped = false;
    w.run(10.f);
    EXPECT_NEAR(w.at().x, 4.f, 0.02f); // stopping distance before the destination
    EXPECT_NEAR(w.agent->remaining_distance(), 1.f, 0.02f);
}

TEST(NavAgent, TurnsTowardsWhereItWalksAtItsAngularSpeed) {
    Walk w;
    w.agent->angular_speed = 90.f;
    w.walker->transform.set_euler_angles({0, 0, 0});  // facing +Z
    ASSERT_TRUE(w.agent->set_destination({5, 0, 0})); // walks along +X
    w.world.run_for(0.5);
    // 90 degrees per second for 0.5 s gives 45. After 1.5 s it would be 135, but the turn ends at
    // the walking direction, 90.
    EXPECT_NEAR(w.walker->transform.euler_angles().y, 45.f, 2.f);
    w.world.run_for(1.0);
    EXPECT_NEAR(w.walker->transform.euler_angles().y, 90.f, 0.5f);
}

TEST(NavAgent, WarpAndOutsideMovesKeepItOnTheMesh) {
    Walk w;
    w.world.step(kDt);
    EXPECT_TRUE(w.agent->is_on_nav_mesh());
    ASSERT_TRUE(w.agent->warp({3, 0.5f, 3}));
    // The requested point was 0.5 above the ground; warp puts the agent down on the mesh.
    EXPECT_LT(glm::distance(w.at(), glm::vec3(3, 0, 3)), 0.02f);
    EXPECT_FALSE(w.agent->warp({60, 0, 0}));
    // Moved by someone else (a cut-scene placing a character): paths start from there.
    w.walker->transform.set_position({-8, 0, -8});
    ASSERT_TRUE(w.agent->set_destination({-8, 0, -4}));
    // Measured from the new place the way is 4 long; from the warped position at (3, 0, 3) it
    // would be about 13, so a stale start shows.
    EXPECT_NEAR(w.agent->remaining_distance(), 4.f, 0.05f);
}

} // namespace
