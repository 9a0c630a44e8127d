// The fuel tab's two delivery indicators ("A delivery is on its way", "No
// delivery under way") share one place: one of them at a time, through a
// whole delivery of the real level 3.
#include "core_test_support.h"
#include "engine/ui/button.h"
#include "game/hud/fuel_store.h"

namespace {

using namespace game_test;

using DeliveryIndicator = GameplayScene;

TEST_F(DeliveryIndicator, OneAtATimeThroughALevelThreeDelivery) {
    start_level(3);
    game::FuelStore& store = *game::FuelStore::Instance;
    auto shown = [&] {
        return std::pair{store.supplyInProgressGO->active_self(), store.supplyNotInProgress->active_self()};
    };
    EXPECT_EQ(shown(), std::pair(false, true));

    find("HUD/marketGO/Pages/menu1/Deal0")->get_component<eng::ui::Button>()->on_click.invoke();
    ASSERT_TRUE(store.sip);
    EXPECT_EQ(shown(), std::pair(true, false));

    for (int i = 0; i < 1200 && store.sip; ++i) {
        run(0.1);
        ASSERT_NE(shown().first, shown().second) << "after " << (i + 1) * 0.1 << " s";
    }
    EXPECT_FALSE(store.sip) << "the delivery never ended";
    EXPECT_EQ(shown(), std::pair(false, true));
}

} // namespace
