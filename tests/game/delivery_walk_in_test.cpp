// Level 1's walk-in trigger at the end of the trail to the tanker: only the
// player sets it off, and it pays and sends the tanker only while level 1's
// secondary stage is open.
#include "delivery_fixture.h"
#include "engine/physics/collider.h"
#include "game/equipment/fuel_supply_trigger.h"
#include "game/levels/level_01_fuel_purchase.h"

namespace {

using delivery_test::DeliveryWorld;

// The visitor is an object apart from the fixture's player, so a test can walk the same body in
// under different tags.
class WalkInTrigger : public DeliveryWorld {
  protected:
    // Without a Level_12, level12 stays null and the level object holds nothing but the recorder.
    void build_trigger(bool with_level_12) {
        level_number = 1;
        auto level_setup = [&](eng::GameObject& obj) {
            recorder = &obj.add_component<delivery_test::RecordingLevel>();
            if (!with_level_12) return;
            level12 = &obj.add_component<game::Level_12>();
            level12->playerPosition = &eng::create_object("start", &obj);
            level12->ok = objective_ok;
        };
        build(level_setup, [this] {
            trail = &eng::create_object("Trail");
            auto& zone = eng::create_object("WalkIn", trail);
            zone.transform.set_position({0, 1, 0});
            zone.add_component<eng::BoxCollider>(glm::vec3(2.f)).is_trigger = true;
            vanisher = &zone.add_component<game::PathVanisher>();
            // The zone is itself a child of the trail, so hiding the trail takes the trigger away
            // with it.
            vanisher->Parent = trail;

            visitor = &eng::create_object("Visitor");
            visitor->add_component<eng::CapsuleCollider>(0.35f, 1.8f, glm::vec3(0, 0.9f, 0));
            // Starts well outside the zone, so that nothing is set off before walk_in() moves it.
            visitor->transform.set_position({20, 0, 0});
        });
        // Set after build(), so the level's restocking start cannot change these numbers.
        set_stock(20.f);
        set_cash(500);
        store->deal = 1; // chosen in the market: 300 cash for 150 litres
    }

    // The tag is set before the move, because the trigger judges the visitor when contact begins.
    // The frames then give the physics time to notice the overlap.
    void walk_in(const char* tag) {
        visitor->tag = tag;
        visitor->transform.set_position({0, 0, 0});
        frames(2);
    }

    eng::GameObject* trail = nullptr;
    eng::GameObject* visitor = nullptr;
    game::PathVanisher* vanisher = nullptr;
    game::Level_12* level12 = nullptr;
};

// The secondary stage is open here, so the tag is the one thing that holds the payment back.
TEST_F(WalkInTrigger, AnythingButThePlayerIsIgnored) {
    build_trigger(true);
    level12->Secondary_Task = true;
    walk_in("Untagged");
    EXPECT_TRUE(trail->active_self());
    EXPECT_EQ(cash(), 500);
    EXPECT_FALSE(store->sip);
}

// Deal 1 takes 300 from 500 and leaves 200. Its 150 litres are noted at the station, and the
// supply is marked as in progress.
TEST_F(WalkInTrigger, ThePlayerPaysForTheChosenDealAndSendsTheTanker) {
    build_trigger(true);
    level12->Secondary_Task = true;
    const uint64_t seq = eng::log::last_seq();
    walk_in("Player");
    EXPECT_FALSE(trail->active_self());
    EXPECT_TRUE(logged_since(seq, "Drive the Truck!"));
    EXPECT_TRUE(logged_since(seq, "I m Pressing"));
    EXPECT_EQ(cash(), 200);
    EXPECT_TRUE(store->sip);
    EXPECT_EQ(station->c_price, 300);
    EXPECT_EQ(station->c_amouunt, 150.f);
    EXPECT_TRUE(station->truck->game_object().active_self());
    EXPECT_EQ(recorder->cameras, 1);
}

// Secondary_Task is left as the level started it, so the trail goes away but neither cash nor
// supply changes.
TEST_F(WalkInTrigger, OutsideTheSecondaryStageItOnlyHidesTheTrail) {
    build_trigger(true);
    walk_in("Player");
    EXPECT_FALSE(trail->active_self());
    EXPECT_EQ(cash(), 500);
    EXPECT_FALSE(store->sip);
}

// The trigger has to cope with a level that has no Level_12: it still hides the trail, and the
// station's pending amount stays at 0.
TEST_F(WalkInTrigger, WithoutALevel12ItDispatchesNothing) {
    build_trigger(false);
    walk_in("Player");
    EXPECT_FALSE(trail->active_self());
    EXPECT_EQ(cash(), 500);
    EXPECT_EQ(station->c_amouunt, 0.f);
}

} // namespace
