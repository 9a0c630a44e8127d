// Level 2 (Level_1) played by a player who reaches pump 1 without crossing
// the walk-in triggers on the footprints' route (through the lane, round the
// canopy): every car of "Refuel 3 cars" still comes, and no more.
#include "engine/ui/event_system.h"
#include "game/levels/cut_scene.h"
#include "refuel_fixture.h"

namespace refuel_test {
namespace {

class Level2OtherRoute : public StationScene {
  protected:
    void SetUp() override {
        StationScene::SetUp(); // at the pump; the walk-in triggers are never crossed
        level().fuelNum = 3;   // the level's own count
        level().startCutscene->get_component<game::CutScene>()->Skip();
        run_until([] { return false; }, 0.1);
        ASSERT_EQ(eng::ui::click(*level().ok), "");
    }
    // Refuels the car at pump 1 to its demand, as the player does.
    void refuel(game::Car& car) {
        pick_up();
        insert(car);
        pump_to(car.fuelTank->requiredFuel - 0.2f);
        panel().Fill(false);
    }
    game::Car* waiting_car() {
        for (auto& s : spawner().spawns)
            if (s)
                if (auto* car = s->get_component<game::Car>(); car && at_barrier(*car)) return car;
        return nullptr;
    }
};

TEST_F(Level2OtherRoute, AllThreeCarsComeAndTheLevelCompletes) {
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("car " + std::to_string(k + 1));
        ASSERT_TRUE(run_until([&] { return waiting_car() != nullptr; }, 90.0)) << "no car came to the pump";
        refuel(*waiting_car());
        ASSERT_TRUE(run_until([&] { return level().count == k + 1; }, 10.0));
    }
    EXPECT_TRUE(hud().completed);
    run_until([] { return false; }, 3.0);
    EXPECT_LE(spawner().spawns.size(), 1u) << "a car beyond the three was sent";
}

} // namespace
} // namespace refuel_test
