// The refuelling's three limits, met exactly and missed by the smallest
// step a float can take: a release within 0.25 of the demand scores 10, a
// release within `threshold` ends the refuelling, and pumping `threshold`
// past the demand ends it by itself. Pumping cannot hit a limit exactly (it
// passes it by up to a frame), so the fuel is set on the panel directly.
// And the HUD's Fill control, held by a pointer as a player holds it.
#include <cmath>

#include "engine/ui/event_system.h"
#include "refuel_fixture.h"

namespace refuel_test {
namespace {

using RefuellingLimits = StationScene;

constexpr float kDemand = 20.f; // 19.75, 17.5 and 22.5 are exact in float

struct LimitCase {
    const char* name;
    float fuel;
    bool release; // let go of the control (otherwise run one frame without holding it)
    bool ends;
    float score;
};

float below(float x) {
    return std::nextafter(x, 0.f);
}

TEST_F(RefuellingLimits, EachLimitHoldsExactlyAtItsValue) {
    const LimitCase cases[] = {
        {"release at demand - 0.25", kDemand - 0.25f, true, true, 10.f},
        {"release just below demand - 0.25", below(kDemand - 0.25f), true, true, 0.f},
        {"release at demand - threshold", kDemand - 2.5f, true, true, 0.f},
        {"release just below demand - threshold", below(kDemand - 2.5f), true, false, 0.f},
        {"no release at demand + threshold", kDemand + 2.5f, false, true, 0.f},
        {"no release just below demand + threshold", below(kDemand + 2.5f), false, false, 0.f},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        game::Car& car = car_at_pump(kDemand);
        pick_up();
        insert(car);
        ASSERT_FLOAT_EQ(panel().threshold, 2.5f);
        panel().currentFuel = c.fuel;
        if (c.release)
            panel().Fill(false);
        else
            w().step(w().fixed_step);
        EXPECT_EQ(panel().canFill, !c.ends);
        EXPECT_EQ(panel().accuracyScore, c.score);
        if (!c.ends) {
            panel().currentFuel = kDemand; // finish this car
            panel().Fill(false);
        }
        ASSERT_TRUE(run_until([&] { return spawner().spawns.empty(); }, 30.0)) << "the car never left";
        run_until([] { return false; }, 0.5);
    }
}

TEST_F(RefuellingLimits, HoldingTheHudFillControlWithAPointerPumpsUntilItIsLetGo) {
    game::Car& car = car_at_pump(12.f);
    pick_up();
    insert(car);
    eng::GameObject* fill = find("HUD/Refueling/RefuelingPanel/Fill");
    ASSERT_NE(fill, nullptr);
    auto* control = fill->get_component<eng::ui::Widget>();
    ASSERT_NE(control, nullptr);
    const glm::vec2 centre = control->screen_rect().center();

    eng::ui::pointer_down(centre, 3);
    run_until([] { return false; }, 2.0);
    EXPECT_TRUE(panel().filling);
    EXPECT_NEAR(panel().currentFuel, 2.f * panel().speed, 0.05f);
    run_until([&] { return panel().currentFuel >= 11.8f; }, 20.0);
    eng::ui::pointer_up(centre, 3);
    EXPECT_FALSE(panel().filling);
    EXPECT_FALSE(panel().canFill) << "letting go near the demand ends the refuelling";
    EXPECT_EQ(panel().accuracyScore, 10.f);
}

} // namespace
} // namespace refuel_test
