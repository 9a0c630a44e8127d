// The level table is the one home of each level: the level object its
// builder makes carries the scenario class its rules name, and the rules the
// game reads are the table's.
#include <typeinfo>

#include "content/levels/level_table.h"
#include "core_test_support.h"
#include "game/gameplay/level_rules.h"

namespace {

class LevelTable : public game_test::GameplayScene {};

TEST_F(LevelTable, EachLevelObjectCarriesTheScenarioItsRowNames) {
    start_level(1);
    ASSERT_EQ(game::level_count(), content::kLevelCount);
    for (const content::LevelRow& row : content::level_table()) {
        const int n = row.rules.number;
        SCOPED_TRACE(n);
        EXPECT_EQ(game::level_rules(n).number, n);
        ASSERT_TRUE(row.rules.scenario);
        eng::GameObject* level = gm().levels[static_cast<size_t>(n - 1)].get();
        ASSERT_TRUE(level);
        bool carried = false;
        for (eng::Component* c : level->get_components<eng::Component>())
            carried = carried || typeid(*c) == *row.rules.scenario;
        EXPECT_TRUE(carried) << content::scenario_name(row);
    }
    // Outside the table: no level, no reward, no special case.
    for (int n : {0, -1, content::kLevelCount + 1}) {
        EXPECT_EQ(game::level_rules(n).number, 0);
        EXPECT_EQ(game::level_rules(n).reward, 0);
        EXPECT_TRUE(game::level_rules(n).sale_badge_shows_pay);
    }
}

} // namespace
