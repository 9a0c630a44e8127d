// The earned-cash badge of a sale at pump 1: a sale is paid while the gameplay
// layer is hidden (the view is on the car), and the badge must be on screen
// then, not only set.
#include "refuel_fixture.h"

namespace refuel_test {
namespace {

using SaleBadge = StationScene;

TEST_F(SaleBadge, IsOnScreenWhileTheSaleIsPaid) {
    game::Car& car = car_at_pump(12.f);
    pick_up();
    insert(car);
    pump_to(11.8f);
    panel().Fill(false);
    ASSERT_EQ(hud().earnedTotalCashText->text, "+60");
    EXPECT_FALSE(hud().gameplay->active_self()); // the sale's view
    auto* badge = &hud().earnedCashGO->game_object();
    EXPECT_TRUE(badge->active_in_hierarchy());
    run(1.0);
    EXPECT_TRUE(badge->active_in_hierarchy()) << "hidden in the middle of its flight";
    ASSERT_TRUE(run_until([&] { return hud().gameplay->active_self(); }, 5.0));
    ASSERT_TRUE(run_until([&] { return !badge->active_self(); }, 5.0));
}

} // namespace
} // namespace refuel_test
