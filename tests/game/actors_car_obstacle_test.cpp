// Walking paths at the station go round a car waiting at a pump (cars are
// navigation obstacles), and over its place again once it has gone.
#include <vector>

#include "content/station/layout.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "refuel_fixture.h"

namespace refuel_test {
namespace {

using CarObstacle = StationScene;

// The ground the car's chassis covers, as a box across X and Z.
struct Footprint {
    glm::vec2 lo{1e9f}, hi{-1e9f};
    bool contains(glm::vec3 p) const { return p.x > lo.x && p.x < hi.x && p.z > lo.y && p.z < hi.y; }
};

Footprint footprint(const game::Car& car) {
    const eng::GameObject* chassis = car.game_object().find("Chassis");
    const glm::vec3 half = chassis->get_component<eng::BoxCollider>()->size * 0.5f;
    Footprint f;
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) {
            const glm::vec3 p = chassis->transform.transform_point({sx * half.x, 0.f, sz * half.z});
            f.lo = glm::min(f.lo, glm::vec2(p.x, p.z));
            f.hi = glm::max(f.hi, glm::vec2(p.x, p.z));
        }
    return f;
}

// Whether the path passes over the footprint anywhere (sampled every 5 cm).
bool crosses(const std::vector<glm::vec3>& path, const Footprint& f) {
    for (size_t i = 1; i < path.size(); ++i) {
        const int steps = static_cast<int>(glm::distance(path[i - 1], path[i]) / 0.05f) + 1;
        for (int s = 0; s <= steps; ++s)
            if (f.contains(glm::mix(path[i - 1], path[i], static_cast<float>(s) / static_cast<float>(steps))))
                return true;
    }
    return false;
}

// From the forecourt south of the car, across its lane and over the island
// beyond it (the car stands in lane `lane`).
std::vector<glm::vec3> path_across(const game::Car& car, int lane) {
    const glm::vec3 c = car.transform().position();
    const glm::vec3 from{c.x, 0.f, c.z - 2.5f};
    const glm::vec3 to{c.x, 0.f, content::layout::kIslandZ[static_cast<size_t>(lane)] + 1.5f};
    return eng::world().service<eng::NavMesh>().find_path(from, to);
}

TEST_F(CarObstacle, PathsAcrossTheLaneGoRoundAWaitingCarAndOverItsPlaceOnceItHasGone) {
    for (int i = 0; i < 3; ++i) { // the sedan, the hatchback, the van
        SCOPED_TRACE(i);
        game::Car& car = car_at_pump(12.f);
        const Footprint place = footprint(car);
        const std::vector<glm::vec3> round = path_across(car, 0);
        ASSERT_FALSE(round.empty());
        EXPECT_FALSE(crosses(round, place));

        const glm::vec3 at = car.transform().position();
        eng::destroy(&car.game_object());
        run_until([] { return false; }, 0.1);
        const std::vector<glm::vec3> straight =
            eng::world().service<eng::NavMesh>().find_path(at + glm::vec3{0, 0, -2.5f}, round.back());
        ASSERT_FALSE(straight.empty());
        EXPECT_TRUE(crosses(straight, place));
    }
}

// Cars driving and queueing on the road, off the walkable area, for a long
// while: the cars at the pumps are still walked round.
TEST_F(CarObstacle, FullQueuesOnTheRoadLeaveTheCarsAtThePumpsCutOut) {
    for (int lane = 0; lane < 2; ++lane)
        for (int k = 0; k < content::layout::kSpawnPoints; ++k)
            spawner(lane).Spawn(12.f);
    std::vector<game::Car*> first;
    for (int lane = 0; lane < 2; ++lane)
        first.push_back(spawner(lane).spawns.front()->get_component<game::Car>());
    ASSERT_TRUE(run_until([&] { return at_barrier(*first[0]) && at_barrier(*first[1]); }, 60.0));
    run_until([] { return false; }, 10.0); // the queues close up behind them
    for (int lane = 0; lane < 2; ++lane) {
        SCOPED_TRACE(lane);
        const std::vector<glm::vec3> round = path_across(*first[static_cast<size_t>(lane)], lane);
        ASSERT_FALSE(round.empty());
        EXPECT_FALSE(crosses(round, footprint(*first[static_cast<size_t>(lane)])));
    }
}

} // namespace
} // namespace refuel_test
