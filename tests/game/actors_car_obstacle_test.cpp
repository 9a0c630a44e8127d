// Walking paths at the station go round a car waiting at a pump (cars are
// navigation obstacles), and over its place again once it has gone.
#include <vector>

#include "content/station/layout.h"
#include "engine/nav/nav_mesh.h"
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

TEST_F(CarObstacle, PathsAcrossTheLaneGoRoundAWaitingCarAndOverItsPlaceOnceItHasGone) {
    for (int i = 0; i < 3; ++i) { // the sedan, the hatchback, the van
        SCOPED_TRACE(i);
        game::Car& car = car_at_pump(12.f);
        const Footprint place = footprint(car);
        const glm::vec3 c = car.transform().position();
        // From the forecourt south of the car, across its lane, to beyond pump 1's island.
        const glm::vec3 from{c.x, 0.f, c.z - 2.5f}, to{c.x, 0.f, content::layout::kIslandZ[0] + 1.5f};
        auto& nav = w().service<eng::NavMesh>();
        const std::vector<glm::vec3> round = nav.find_path(from, to);
        ASSERT_FALSE(round.empty());
        EXPECT_FALSE(crosses(round, place));

        eng::destroy(car.game_object());
        run_until([] { return false; }, 0.1);
        const std::vector<glm::vec3> straight = nav.find_path(from, to);
        ASSERT_FALSE(straight.empty());
        EXPECT_TRUE(crosses(straight, place));
    }
}

} // namespace
} // namespace refuel_test
