// The earned-cash badge of a sale at pump 1: a sale is paid while the gameplay
// layer is hidden (the view is on the car), and the badge must be on screen
// then, not only set.
#include "engine/ui/rect_transform.h"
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
    // The badge and the result card that shows with it are both read whole,
    // while the badge rises (it then flies up, away from the card).
    ASSERT_TRUE(panel().resultGO->active_in_hierarchy());
    const eng::ui::Rect card = eng::ui::rect_of(*panel().resultGO).screen_rect();
    for (int i = 0; i < 30; ++i) {
        const eng::ui::Rect b = hud().earnedCashGO->screen_rect();
        const bool apart =
            b.x + b.w <= card.x || card.x + card.w <= b.x || b.y + b.h <= card.y || card.y + card.h <= b.y;
        EXPECT_TRUE(apart) << "frame " << i << ": the badge covers the result card";
        if (!apart) break;
        w().step(w().fixed_step);
    }
    run(1.0);
    EXPECT_TRUE(badge->active_in_hierarchy()) << "hidden in the middle of its flight";
    ASSERT_TRUE(run_until([&] { return hud().gameplay->active_self(); }, 5.0));
    ASSERT_TRUE(run_until([&] { return !badge->active_self(); }, 5.0));
}

} // namespace
} // namespace refuel_test
