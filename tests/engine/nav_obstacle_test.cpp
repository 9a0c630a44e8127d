// Moving navigation obstacles over time: a car that keeps driving, partly or
// wholly off the walkable area, must not use up the obstacles the mesh can cut.
#include <gtest/gtest.h>

#include <functional>

#include "engine/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_shapes.h"
#include "engine/world.h"

namespace {

constexpr float kDt = 1.f / 60.f;

// A 20 x 20 forecourt (ground at y = 0, from -10 to 10) and a car on the road.
struct Road {
    Road() {
        auto& g = eng::create_object("ground");
        g.transform.set_position({0, -0.5f, 0});
        g.add_component<eng::NavWalkable>(glm::vec3(20, 1, 20));
        car = &eng::create_object("car");
        car->add_component<eng::NavObstacle>(glm::vec3(2, 1.5f, 4));
    }
    eng::World world;
    eng::GameObject* car = nullptr;
};

struct Drive {
    const char* name;
    int frames; // each frame moves the car far enough to re-cut it (well over the 256 the cache holds)
    std::function<glm::vec3(int frame)> where;
};

// A car driving round and round for longer than the obstacle pool lasts; a
// wall put down afterwards must still be cut, and the car too once it parks.
TEST(NavObstacle, CarDrivingOffTheMeshKeepsObstaclesAvailable) {
    const Drive drives[] = {
        {"along the road beside the forecourt", 600,
         [](int i) { return glm::vec3(0.2f * static_cast<float>(i % 400) - 40.f, 0, 40); }},
        {"across the forecourt and out again", 900,
         [](int i) {
             float x = 0.2f * static_cast<float>(i % 400) - 40.f; // 100 of every 400 frames on the mesh
             return glm::vec3(x, 0, 6);
         }},
    };
    for (const auto& d : drives) {
        SCOPED_TRACE(d.name);
        Road r;
        auto& nav = r.world.service<eng::NavMesh>();
        ASSERT_TRUE(nav.ready());
        const uint64_t seq = eng::log::last_seq();
        for (int i = 0; i < d.frames; ++i) {
            r.car->transform.set_position(d.where(i));
            r.world.step(kDt);
        }
        auto& wall = eng::create_object("wall");
        wall.add_component<eng::NavObstacle>(glm::vec3(1, 2, 8));
        r.world.step(kDt);
        auto around = nav.find_path({-5, 0, 0}, {5, 0, 0});
        ASSERT_FALSE(around.empty());
        EXPECT_GT(around.size(), 2u) << "the wall was not cut";
        EXPECT_FALSE(eng::log::contains_since(seq, "could not be added"));

        // The car parks on the forecourt across the way north: the path must go round it too.
        r.car->transform.set_position({0, 0, 8});
        r.car->transform.set_euler_angles({0, 90, 0});
        wall.set_active(false);
        r.world.step(kDt);
        auto path = nav.find_path({-5, 0, 8}, {5, 0, 8});
        ASSERT_FALSE(path.empty());
        EXPECT_GT(path.size(), 2u) << "the parked car was not cut";
    }
}

} // namespace

namespace {

// A crate pushed across the forecourt in steps, then taken away, in a world
// that asks for a path every frame and in one that asks only at the end.
struct Pushed {
    Road road;
    eng::GameObject& crate = eng::create_object("crate");
    Pushed() { crate.add_component<eng::NavObstacle>(glm::vec3(1, 2, 6)); }
    std::vector<glm::vec3> path() {
        return road.world.service<eng::NavMesh>().find_path({-5, 0, 0}, {5, 0, 0});
    }
    void push(int frame, float step, bool ask) {
        crate.transform.set_position({-3.f + step * static_cast<float>(frame), 0, 0});
        if (frame == 40) road.car->set_active(false); // a cut that goes away
        road.world.step(kDt);
        if (ask) path();
    }
};

} // namespace

// Frames without agents leave the tile cache for later; the cuts must still be
// taken where and when they would have been (a step under the 0.1 threshold
// adds up to a new cut only once it passes it).
TEST(NavObstacle, CutsDecidedEveryFrameWhetherOrNotTheMeshIsRead) {
    struct Outcome {
        std::vector<uint64_t> versions;
        std::vector<glm::vec3> path;
    };
    auto play = [](float step, bool ask_every_frame) {
        Pushed p;
        p.road.car->transform.set_position({4, 0, -6});
        Outcome out;
        for (int i = 0; i < 60; ++i) {
            p.push(i, step, ask_every_frame);
            out.versions.push_back(p.road.world.service<eng::NavMesh>().version());
        }
        out.path = p.path();
        return out;
    };
    for (float step : {0.06f, 0.13f}) {
        SCOPED_TRACE(step);
        const Outcome every = play(step, true), end = play(step, false);
        EXPECT_EQ(every.versions, end.versions);
        EXPECT_EQ(every.path, end.path);
        EXPECT_GT(end.path.size(), 2u) << "the crate is cut";
    }
}
