// The painting level's small pieces and the shop's bystander: the spray
// bottle, the wall variants (also from a damaged stored choice) and the
// owner who hands the night shift its advice after 20.5 seconds.
#include "game/actors/owner_worker.h"
#include "game/core/save_manager.h"
#include "game/equipment/paint_botel.h"
#include "game/player/player.h"
#include "shop_fixture.h"

namespace shop_test {
namespace {

using ShopEquipment = ShopYard;

TEST_F(ShopEquipment, TheSprayBottleGoesToTheHandAndReportsOnce) {
    // An empty pool means no customers. What matters here is the yard's game manager, whose
    // CountingLevel receives the report.
    build({});
    eng::GameObject *bottle = nullptr, *in_hand = nullptr, *nav = nullptr;
    w().build([&] {
        auto& body = eng::create_object("Player");
        auto& player = body.add_component<game::Player>();
        in_hand = &eng::create_object("BottleInHand", &body);
        // The bottle in the hand exists from the start but is hidden. Picking up swaps visibility:
        // this one appears, while the bottle in the world and its marker vanish.
        in_hand->set_active(false);
        player.paintBotel = in_hand;
        bottle = &eng::create_object("Bottle");
        auto& botel = bottle->add_component<game::paintBotel>();
        nav = &eng::create_object("BottleMarker");
        botel.hudnav = nav;
    });
    run(0.05);
    bottle->get_component<game::paintBotel>()->Interact();
    EXPECT_TRUE(in_hand->active_self());
    EXPECT_FALSE(bottle->active_self());
    EXPECT_FALSE(nav->active_self());
    EXPECT_EQ(level->reports, 1);
}

TEST_F(ShopEquipment, TheStoredWallChoiceShowsOneVariantAndADamagedChoiceTheFirst) {
    build({});
    game::storeTexture* walls = nullptr;
    std::vector<eng::GameObject*> variants;
    w().build([&] {
        auto& o = eng::create_object("Walls");
        walls = &o.add_component<game::storeTexture>();
        for (int i = 0; i < 2; ++i) {
            variants.push_back(&eng::create_object("Wall" + std::to_string(i), &o));
            walls->mainWall.emplace_back(variants.back());
        }
    });
    // Two variants exist, so 0 and 1 are valid while 7 and -3 fall back to the first. The 7 comes
    // right after 1, which proves that the fallback really switches back and does not just leave
    // the last choice standing.
    struct Case {
        int stored;
        int shown;
    } cases[] = {{0, 0}, {1, 1}, {7, 0}, {-3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs().set_int("Texture_Store", c.stored);
        // Reads the stored number again and applies it at once, with no frame needed.
        walls->CheckValue();
        EXPECT_EQ(variants[0]->active_self(), c.shown == 0);
        EXPECT_EQ(variants[1]->active_self(), c.shown == 1);
    }
    // The error line carries the stored number, so a damaged save can be recognized from the log.
    EXPECT_TRUE(logged_error("storeTexture: no wall variant 7"));
}

TEST_F(ShopEquipment, TheOwnerStopsHisGestureAfterTwentyAndAHalfSecondsAndAsksForTheAdvice) {
    build({});
    int asked = 0;
    // The hook is static and refers to a local variable, so it has to be cleared before the test
    // ends.
    game::Owner::adviceObjective = [&asked] { ++asked; };
    eng::anim::Animator* anim = nullptr;
    w().build([&] {
        auto& o = eng::create_object("Owner");
        anim = &o.add_component<eng::anim::Animator>();
        // Starts true, so the false found later must come from the owner.
        anim->add_bool("a", true);
        anim->add_state({.name = "Idle", .length = 1.f, .loop = true});
        o.add_component<game::Owner>().Animator = anim;
    });
    // Checks at 20.4 s and 20.6 s enclose the 20.5 s moment, when the gesture stops and the advice
    // is asked for together.
    run(20.4);
    EXPECT_TRUE(anim->get_bool("a"));
    EXPECT_EQ(asked, 0);
    run(0.2);
    EXPECT_FALSE(anim->get_bool("a"));
    EXPECT_EQ(asked, 1);
    game::Owner::adviceObjective = nullptr;
}

} // namespace
} // namespace shop_test
