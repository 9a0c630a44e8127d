// The office cupboard, used in a level that keeps nothing in it (every level
// of today), says why as its unlock's key view comes up, not after a look at
// the lock for no reason; closing it again says nothing new.
#include "core_test_support.h"
#include "engine/ui/text.h"
#include "game/equipment/cupboard.h"
#include "game/equipment/door.h"

namespace {

using namespace game_test;
using CupboardNote = GameplayScene;

TEST_F(CupboardNote, TheUnlockSaysWhyTheCupboardIsEmptyAsItsKeyViewComesUp) {
    start_level(1);
    auto* cupboard = find("World/Delivery/Office/Cupboard")->get_component<game::Kabard>();
    ASSERT_TRUE(cupboard && cupboard->openCloseDoor);
    game::openCloseDoor& door = *cupboard->openCloseDoor;
    auto said = [&] { return active("messageBox") ? hud().messageText->text : std::string(); };

    cupboard->Interact();
    run(0.1);
    ASSERT_TRUE(door.keyStore->active_self());
    EXPECT_NE(said().find("Nothing in the cupboard is needed today"), std::string::npos) << said();
    run(3.5);
    ASSERT_TRUE(door.closeOPen);
    EXPECT_NE(said().find("it is empty"), std::string::npos) << "still there as the door opens";

    hud().messageBox->set_active(false);
    cupboard->Interact(); // closes: the key view comes up again
    for (int i = 0; i < 30 && !door.keyStore->active_self(); ++i)
        run(0.1);
    ASSERT_TRUE(door.keyStore->active_self());
    run(0.2);
    EXPECT_EQ(said(), "");
}

} // namespace
