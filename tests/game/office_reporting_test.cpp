// The office stands in every level, but its drawers, key and cupboard advance
// only a level whose objective is about them: elsewhere a player who opens a
// drawer must not win (or move on) the level they are playing.
#include "content/levels/level_table.h"
#include "content/office/office.h"
#include "core_test_support.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "game/core/save_manager.h"
#include "game/equipment/cupboard.h"
#include "game/equipment/drawer.h"
#include "game/equipment/key.h"
#include "game/equipment/pc.h"
#include "game/gameplay/ilevels.h"
#include "game/gameplay/level_rules.h"
#include "game/levels/level_01_fuel_purchase.h"
#include "game/levels/level_08_oil_change.h"

namespace {

using namespace game_test;

class OfficeReporting : public GameplayScene, public testing::WithParamInterface<int> {
  protected:
    void confirm_objective() {
        for (int i = 0; i < 600 && !hud().objectivesPopUp->active_self(); ++i)
            run(0.05);
        ASSERT_TRUE(hud().objectivesPopUp->active_self());
        find("HUD/objectivesPopUp/OK")->get_component<eng::ui::Button>()->on_click.invoke();
        run(0.1);
    }
    content::OfficeParts office() { return content::office_parts(*find("World")); }
    // Everything the office lets a player do: both drawers opened and looked
    // into, the key taken, the cupboard unlocked, closed and unlocked again.
    void use_the_whole_office() {
        content::OfficeParts o = office();
        for (game::Drawer* d : o.drawers) {
            d->Interact();
            run(0.6);
            d->Interact();
        }
        o.key->Interact();
        o.cupboard->Interact(); // unlock: reports 4.4 s later
        run(5.0);
        o.cupboard->Interact(); // close: reports 6.4 s later
        run(7.0);
        o.cupboard->Interact();
        run(5.0);
    }
};

TEST_P(OfficeReporting, UsingTheOfficeNeverCompletesALevelThatIsNotAboutIt) {
    start_level(GetParam());
    confirm_objective();
    const int cash = game::SaveManager::Instance().Cash();
    const float stock = game::SaveManager::Instance().Gas();
    use_the_whole_office();
    run(4.0); // past the completion sequence's delay
    EXPECT_FALSE(hud().completed);
    EXPECT_FALSE(hud().levelCompleted->active_self());
    EXPECT_EQ(game::SaveManager::Instance().Cash(), cash);
    EXPECT_FLOAT_EQ(game::SaveManager::Instance().Gas(), stock);
}

// Level 2 counts three refuellings, level 3 its delivery, level 6 its timed refuellings.
INSTANTIATE_TEST_SUITE_P(Levels, OfficeReporting, testing::Values(2, 3, 6));

// Level 1's last stage is won by the fill button, which pours in the fuel
// the player paid for; a drawer must not win it first.
TEST_F(OfficeReporting, ADrawerDoesNotWinLevelOnesFillButtonStage) {
    start_level(1);
    confirm_objective();
    auto* level = dynamic_cast<game::Level_12*>(gm().currentLevel.get());
    ASSERT_NE(level, nullptr);
    level->enableThird_Objective();
    ASSERT_TRUE(level->Third_Task);
    office().drawers[1]->Interact();
    run(1.0);
    EXPECT_TRUE(level->Third_Task);
    EXPECT_FALSE(hud().completed);
}

// The computer is on in levels that only use it to refill a storage run low:
// using it there opens the market and asks the level for no guidance it
// does not have (an error that cut the computer's handler short).
TEST_F(OfficeReporting, TheComputerAsksForGuidanceOnlyWhereTheLevelHasIt) {
    for (int level : {2, 6, 11, 8}) {
        SCOPED_TRACE(level);
        world.reset();
        world = std::make_unique<eng::World>();
        start_level(level);
        run(0.2);
        const uint64_t seq = eng::log::last_seq();
        eng::GameObject* pc = find("World/Delivery/Office/Desk/PC");
        ASSERT_TRUE(pc && pc->active_in_hierarchy());
        pc->get_component<game::PC>()->Interact();
        EXPECT_TRUE(hud().marketGO->active_self());
        EXPECT_FALSE(eng::log::contains_since(seq, "not implemented"));
        if (level == 8) {
            auto* oil = dynamic_cast<game::OilChange*>(gm().currentLevel.get());
            ASSERT_TRUE(oil);
            EXPECT_EQ(oil->animsCount, 1) << "the oil change's guidance moves on";
        }
        hud().CloseMarket();
    }
}

TEST_F(OfficeReporting, ALevelThatCountsTheOfficeIsAdvancedByIt) {
    start_level(3);
    std::vector<game::LevelRules> rules;
    for (const content::LevelRow& row : content::level_table())
        rules.push_back(row.rules);
    rules[2].office_use_counts_as_step = true;
    game::install_level_rules(rules);
    confirm_objective();
    office().drawers[0]->Interact();
    run(0.6);
    content::install_level_rules();
    EXPECT_TRUE(hud().completed);
}

} // namespace
