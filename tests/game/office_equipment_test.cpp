// The office: drawers, the key, the cupboard with its timed key view, and the
// computer that opens the market.
#include "delivery_fixture.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/text.h"
#include "game/equipment/cupboard.h"
#include "game/equipment/door.h"
#include "game/equipment/drawer.h"
#include "game/equipment/drawer_slide.h"
#include "game/equipment/key.h"
#include "game/equipment/pc.h"
#include "game/gameplay/mission_define.h"

namespace {

using delivery_test::DeliveryWorld;

// ---- drawers -----------------------------------------------------------------

class DrawerTest : public DeliveryWorld, public testing::WithParamInterface<game::modesUpdate> {
  protected:
    // The mode comes from the test parameter and is set before build(). The drawer front stands at
    // z = 5 and its open position at z = 4.4, so it has 0.6 to travel towards the view ray's
    // origin.
    void SetUp() override {
        DeliveryWorld::SetUp();
        mode = GetParam();
        build({}, [this] {
            auto& front = eng::create_object("DrawerFront");
            front.transform.set_position({0, 1, 5});
            front.add_component<eng::BoxCollider>(glm::vec3(1.f));
            drawer = &front.add_component<game::Drawer>();
            slide = &front.add_component<game::drawOPen>();
            slide->positionToOPen = &eng::create_object("Open");
            slide->positionToOPen->transform.set_position({0, 1, 4.4f});
            drawer->drawOPen = slide;
            drawer->keyObject = &eng::create_object("KeyInDrawer", &front);
            drawer->keyObject->set_active(false);
            drawer->hudNav = &eng::create_object("DrawerMarker");
        });
    }
    // Looks from the origin, at the drawer's height, straight along z as a player facing it would.
    // It is true only when the drawer front is the first thing hit, which is how the tests tell
    // whether the drawer can still be used.
    bool hit_by_view_ray() {
        eng::Ray ray{{0, 1, 0}, {0, 0, 1}};
        auto hit = eng::world().service<eng::PhysicsWorld>().raycast(ray, 20.f);
        return hit && hit->game_object == &drawer->game_object();
    }
    game::Drawer* drawer = nullptr;
    game::drawOPen* slide = nullptr;
};

TEST_P(DrawerTest, SlidesOpenAtThreeUnitsASecondAndReportsOnArrival) {
    drawer->Interact();
    // opendr holds only while the drawer slides and drops on arrival; drawClose stays on to
    // remember that it was opened.
    EXPECT_TRUE(slide->opendr);
    EXPECT_TRUE(slide->drawClose);
    seconds(0.1);
    EXPECT_NEAR(drawer->transform().position().z, 5.f - 0.3f, 0.02f);
    seconds(0.4);
    EXPECT_FALSE(slide->opendr);
    // The open position is z = 4.4, and the slide may stop up to a tenth before it.
    EXPECT_LE(drawer->transform().position().z, 4.5f + 1e-4f);
    EXPECT_EQ(recorder->updates, GetParam() == game::modesUpdate::LevelsMode ? 1 : 0);
}

// In the levels mode the first use takes the drawer out of the view ray's reach and hides its
// marker. In story mode both stay, and a second use shows the key, clears drawClose and reports
// nothing.
TEST_P(DrawerTest, UsedOnceInTheLevelsModeTheStoryModeSecondUseShowsTheKey) {
    const bool levels = GetParam() == game::modesUpdate::LevelsMode;
    ASSERT_TRUE(hit_by_view_ray());
    drawer->Interact();
    seconds(0.5);
    EXPECT_EQ(hit_by_view_ray(), !levels);
    EXPECT_EQ(drawer->hudNav->active_self(), !levels);
    if (levels) return; // the interaction ray can no longer reach it
    drawer->Interact();
    EXPECT_TRUE(drawer->keyObject->active_self());
    EXPECT_FALSE(slide->drawClose);
    EXPECT_EQ(recorder->updates, 0);
}

// Switching the object off and on resets drawClose, so the next use counts as a first one again.
TEST_P(DrawerTest, ReactivatingTheDrawerForgetsThatItWasOpened) {
    drawer->Interact();
    seconds(0.5);
    slide->game_object().set_active(false);
    slide->game_object().set_active(true);
    EXPECT_FALSE(slide->drawClose);
}

INSTANTIATE_TEST_SUITE_P(Modes, DrawerTest,
                         testing::Values(game::modesUpdate::LevelsMode, game::modesUpdate::StoryMode));

// ---- key and cupboard ----------------------------------------------------------

class CupboardTest : public DeliveryWorld {
  protected:
    // The key in the hand is one object shared by the lying key and the cupboard: picking up shows
    // it, and unlocking hides it.
    void SetUp() override {
        DeliveryWorld::SetUp();
        build({}, [this] {
            hand_key = &eng::create_object("KeyInHand");
            hand_key->set_active(false);

            auto& lying = eng::create_object("Key");
            key = &lying.add_component<game::Key>();
            key->key = hand_key;
            key->HudNav = &eng::create_object("KeyMarker");

            auto& cupboard_obj = eng::create_object("Cupboard");
            cupboard = &cupboard_obj.add_component<game::Kabard>();
            cupboard->key = hand_key;
            auto& door_obj = eng::create_object("Door", &cupboard_obj);
            door = &door_obj.add_component<game::openCloseDoor>();
            animator = &door_obj.add_component<eng::anim::Animator>();
            animator->add_trigger("open");
            animator->add_trigger("close");
            // A single state with no transitions: nothing uses up a trigger once it is set, so the
            // tests can read it afterwards.
            animator->add_state({.name = "Closed"});
            door->keyStore = &eng::create_object("KeyInLockView");
            door->keyStore->set_active(false);
            // Door and cupboard point at each other, and both links have to be set before the
            // cupboard is used.
            door->kaybard = cupboard;
            cupboard->openCloseDoor = door;
            ui->messageBox = &eng::create_object("messageBox");
            ui->messageText = &ui->messageBox->add_component<eng::ui::Text>();
        });
    }
    eng::GameObject* hand_key = nullptr;
    game::Key* key = nullptr;
    game::Kabard* cupboard = nullptr;
    game::openCloseDoor* door = nullptr;
    eng::anim::Animator* animator = nullptr;
};

// The lying key and its marker vanish as the key in the hand appears, and the level hears of it
// once, with no delay.
TEST_F(CupboardTest, PickingUpTheKeyPutsItInTheHandAndReports) {
    key->Interact();
    EXPECT_TRUE(hand_key->active_self());
    EXPECT_FALSE(key->game_object().active_self());
    EXPECT_FALSE(key->HudNav->active_self());
    EXPECT_EQ(recorder->updates, 1);
}

TEST_F(CupboardTest, UnlockShowsTheKeyViewFor3Point4SecondsThenOpensAndReportsASecondLater) {
    // Shown beforehand, so that its disappearance below is the unlock's doing.
    hand_key->set_active(true);
    cupboard->Interact();
    EXPECT_TRUE(door->keyStore->active_self());
    // The player's controls are off for as long as the key view is up and come back together with
    // the door's opening.
    EXPECT_FALSE(ui->controls->active_self());
    EXPECT_FALSE(hand_key->active_self());
    EXPECT_FALSE(door->closeOPen);

    seconds(3.35);
    EXPECT_TRUE(door->keyStore->active_self());
    seconds(0.1);
    EXPECT_FALSE(door->keyStore->active_self());
    EXPECT_TRUE(ui->controls->active_self());
    EXPECT_TRUE(door->closeOPen);
    EXPECT_TRUE(animator->get_trigger("open")); // the trigger waits for its transition
    EXPECT_EQ(recorder->updates, 0);
    seconds(1.0);
    EXPECT_EQ(recorder->updates, 1);
}

// The key was never picked up, yet the unlock runs its course; 3.5 seconds is just past the 3.4 of
// the key view.
TEST_F(CupboardTest, TheCupboardDoesNotCheckForTheKey) {
    ASSERT_FALSE(hand_key->active_self());
    cupboard->Interact();
    seconds(3.5);
    EXPECT_TRUE(door->closeOPen);
}

// The unlock says what it did once the door is open, and only the unlock:
// closing it again says nothing new.
TEST_F(CupboardTest, TheOpenedMessageComesAsTheDoorOpensAndNotOnClosing) {
    cupboard->openedMessage = "The cupboard is empty.";
    cupboard->Interact();
    // 3.3 seconds is still within the key view and 3.6 is past it, so the two checks enclose the
    // door's opening at 3.4.
    seconds(3.3);
    EXPECT_EQ(ui->messageText->text, "") << "said before the door opened";
    seconds(0.3);
    ASSERT_TRUE(door->closeOPen);
    EXPECT_EQ(ui->messageText->text, "The cupboard is empty.");
    // Emptied so that a message repeated on closing would be noticed; the 4 seconds that follow
    // outlast the 3.4 after which the unlock spoke.
    ui->messageText->text.clear();
    cupboard->Interact(); // closes
    seconds(4.0);
    EXPECT_EQ(ui->messageText->text, "");
}

// Closing is timed differently from unlocking: the door's flag and trigger change at once, the key
// view runs from 1.3 to 5 seconds, and the report comes at 6.4. The waits add up to 1.25, 1.35,
// 4.95, 5.05, 6.35 and 6.45 seconds, one on each side of every moment.
TEST_F(CupboardTest, ClosingShowsTheKeyViewFrom1Point3To5SecondsAndReportsAt6Point4) {
    // Setting the flag makes the next Interact() take the closing path, without first waiting out
    // an unlock.
    door->closeOPen = true;
    hand_key->set_active(true);
    cupboard->Interact();
    EXPECT_FALSE(door->closeOPen);
    EXPECT_TRUE(animator->get_trigger("close"));
    seconds(1.25);
    EXPECT_FALSE(door->keyStore->active_self());
    EXPECT_TRUE(hand_key->active_self());
    seconds(0.1);
    EXPECT_TRUE(door->keyStore->active_self());
    EXPECT_FALSE(hand_key->active_self());
    EXPECT_FALSE(ui->controls->active_self());
    seconds(3.6); // 4.95 s
    EXPECT_TRUE(door->keyStore->active_self());
    seconds(0.1);
    EXPECT_FALSE(door->keyStore->active_self());
    // The key goes back to the hand as the view ends, so the cupboard can be seen to be unlocked
    // with it again.
    EXPECT_TRUE(hand_key->active_self());
    EXPECT_TRUE(ui->controls->active_self());
    seconds(1.3); // 6.35 s
    EXPECT_EQ(recorder->updates, 0);
    seconds(0.1);
    EXPECT_EQ(recorder->updates, 1);
}

// ---- the office computer ----------------------------------------------------------

class ComputerTest : public DeliveryWorld, public testing::WithParamInterface<bool> {};

// The market opens on the fuel tab either way; entry 8 of missionchecker decides only whether the
// level is asked for its guidance, once.
TEST_P(ComputerTest, OpensTheMarketAndAsksForGuidanceOnlyWithMissionEntry8) {
    const bool flagged = GetParam();
    game::PC* pc = nullptr;
    build({}, [&] {
        auto& obj = eng::create_object("PC");
        pc = &obj.add_component<game::PC>();
        pc->HandArrow = &eng::create_object("HandArrow");
        pc->hudNavigation = &eng::create_object("PCMarker");
        auto& mission = obj.add_component<game::mission_Define>();
        mission.mission_Definer = &mission;
        // All twelve entries start false, so entry 8 alone separates the two runs.
        mission.missionchecker = std::vector<bool>(12, false);
        mission.missionchecker[8] = flagged;
    });
    // Taken after the scene is built, so that only what using the computer logs is searched.
    const uint64_t seq = eng::log::last_seq();
    pc->Interact();
    EXPECT_TRUE(ui->marketGO->active_self());
    EXPECT_FALSE(ui->controls->active_self());
    EXPECT_TRUE(ui->menus[1]->active_self()) << "level 3's market step is on the fuel tab";
    EXPECT_EQ(recorder->anims, flagged ? 1 : 0);
    EXPECT_FALSE(pc->HandArrow->active_self());
    // The marker to the computer stays until a deal is bought: closed
    // without one, the market is still to be visited.
    EXPECT_TRUE(pc->hudNavigation->active_self());
    EXPECT_TRUE(logged_since(seq, "3 Oil Change Level"));
}

// Runs the test once with entry 8 off and once with it on.
INSTANTIATE_TEST_SUITE_P(Entry8, ComputerTest, testing::Bool());

} // namespace
