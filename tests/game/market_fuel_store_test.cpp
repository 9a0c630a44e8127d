// Buying fuel deals: the cash and free-storage tests, the delivery block, and
// level 1's purchase that only opens the walk to the tanker.
#include "delivery_fixture.h"
#include "engine/ui/text.h"
#include "game/core/number_text.h"
#include "game/levels/level_01_fuel_purchase.h"

namespace {

using delivery_test::DeliveryWorld;

// A low stock, so that every deal of the fixture fits the storage.
class FuelStoreTest : public DeliveryWorld {
  protected:
    // Lowers the stock only after build() has made the scene. A test that needs another mode must
    // set it before calling this, as the story mode test does.
    void build_store() {
        build();
        set_stock(20.f);
    }
};

// Capacity 1000 and stock 800 leave 200 litres free.
struct StorageCase {
    // Size of the one deal on offer, in litres.
    float litres;
    // Whether the purchase should go through; the test derives each expected value from it.
    bool sold;
};

class FreeStorage : public DeliveryWorld, public testing::WithParamInterface<StorageCase> {};

// The deal must be smaller than capacity minus stock, here 1000 - 800 = 200. So 199.5 litres are
// sold, while 200 litres, which would fill the tank to the brim, are refused.
TEST_P(FreeStorage, DealMustBeStrictlySmallerThanTheFreeStorage) {
    const StorageCase c = GetParam();
    build();
    station->fuelCapacity = 1000.f;
    set_stock(800.f);
    set_cash(5000);
    // One deal replaces the fixture's own: price 400 first, then the litres of the case.
    // BuyDeal(0) below therefore means this deal.
    store->deals = {{400, c.litres}};
    // The text goes on before the purchase, so that a refusal has somewhere to write the message
    // read back below.
    auto& notice = ui->fuelFilledAlready->add_component<eng::ui::Text>();

    store->BuyDeal(0);

    EXPECT_EQ(ui->fuelFilledAlready->active_self(), !c.sold);
    if (!c.sold) {
        EXPECT_NE(notice.text.find("800 of 1000 L"), std::string::npos) << "the room it has: " << notice.text;
    }
    // 5000 in cash covers the price of 400 in every case, so a refusal here can only come from the
    // storage test.
    EXPECT_FALSE(ui->notEnoughCash->active_self());
    EXPECT_EQ(store->sip, c.sold);
    EXPECT_EQ(cash(), c.sold ? 4600 : 5000);
    // With the 0 litre deal both outcomes give 0 here; that case is told apart by the delivery
    // flag and the cash instead.
    EXPECT_EQ(station->c_amouunt, c.sold ? c.litres : 0.f);
    EXPECT_EQ(recorder->cameras, c.sold ? 1 : 0);
    EXPECT_EQ(store->supplyInProgressGO->active_self(), c.sold);
}

// 200 equals the free room and 250 exceeds it, so both are refused. 199.5 is just under it, and 0
// shows that an empty deal still counts as a sale.
INSTANTIATE_TEST_SUITE_P(Deals, FreeStorage,
                         testing::Values(StorageCase{200.f, false}, StorageCase{199.5f, true},
                                         StorageCase{250.f, false}, StorageCase{0.f, true}));

// The cash test lets a price equal to the cash through: 300 pays for deal 1 and leaves 0. Deal 0
// costs 100, so 99 is one short and nothing is taken.
TEST_F(FuelStoreTest, CashExactlyThePriceIsEnoughAndOneLessIsNot) {
    build_store();
    set_cash(300);
    store->BuyDeal(1);
    EXPECT_TRUE(store->sip);
    EXPECT_EQ(cash(), 0);
    EXPECT_EQ(station->c_price, 300);
    EXPECT_EQ(station->c_amouunt, 150.f);
    EXPECT_TRUE(recorder->last_camera);

    // Ends the first delivery by hand. While it runs BuyDeal ignores every request, so the
    // short-cash alert below could not appear.
    store->SupplyInProgress(false);
    set_cash(99);
    store->BuyDeal(0);
    EXPECT_TRUE(ui->notEnoughCash->active_self());
    EXPECT_FALSE(store->sip);
    EXPECT_EQ(store->deal, 0); // the choice is kept even when refused
    EXPECT_EQ(cash(), 99);
}

// Ignored means no alert, no charge and no change of the chosen deal, unlike a refusal for lack of
// cash, which keeps the new choice.
TEST_F(FuelStoreTest, PurchasesDuringADeliveryAndUnknownDealsAreIgnoredSilently) {
    build_store();
    set_cash(1000);
    store->BuyDeal(0);
    ASSERT_TRUE(store->sip);
    const int after_first = cash();

    set_cash(0); // would raise the short-cash alert if it got that far
    store->BuyDeal(1);
    // Still the first deal: the delivery block comes before the choice is stored.
    EXPECT_EQ(store->deal, 0);
    EXPECT_FALSE(ui->notEnoughCash->active_self());
    EXPECT_FALSE(ui->fuelFilledAlready->active_self());
    EXPECT_EQ(recorder->cameras, 1);

    // With no delivery running and the cash put back, only the index can stop the purchases that
    // follow.
    store->SupplyInProgress(false);
    set_cash(after_first);
    // One index below the list, the first one past its two deals, and one far beyond.
    for (int bad : {-1, 2, 1000})
        store->BuyDeal(bad);
    EXPECT_EQ(store->deal, 0);
    EXPECT_FALSE(store->sip);
    EXPECT_EQ(cash(), after_first);
}

// The mode is set before the scene is built. The sale itself is the same as in the levels mode,
// 1000 - 100 = 900 and a delivery under way; only the camera request is left out.
TEST_F(FuelStoreTest, StoryModeSendsTheTankerWithoutTheDeliveryCamera) {
    mode = game::modesUpdate::StoryMode;
    build_store();
    set_cash(1000);
    store->BuyDeal(0);
    EXPECT_TRUE(store->sip);
    EXPECT_EQ(cash(), 900);
    EXPECT_EQ(recorder->cameras, 0);
}

TEST_F(FuelStoreTest, CreationLogsTheLevelAndKeepsTheFirstStore) {
    build();
    // Taken after the first store exists, so the log line looked for below must come from creating
    // the second.
    const uint64_t seq = eng::log::last_seq();
    game::FuelStore* second = nullptr;
    eng::world().build([&] { second = &eng::create_object("Second").add_component<game::FuelStore>(); });
    EXPECT_EQ(game::FuelStore::Instance.get(), store);
    EXPECT_NE(second, store);
    EXPECT_TRUE(logged_since(seq, "3 Player Progress"));
}

class LevelOnePurchase : public DeliveryWorld {
  protected:
    void SetUp() override {
        DeliveryWorld::SetUp();
        // Set before build(), so that the scene is made with level 1 already chosen.
        level_number = 1;
        build([this](eng::GameObject& obj) {
            level12 = &obj.add_component<game::Level_12>();
            level12->playerPosition = &eng::create_object("start", &obj);
            level12->ok = objective_ok;
            level12->Secondary_objective_Level = "Walk to the tanker";
            level12->Primary_footPrinters = &eng::create_object("primaryTrail", &obj);
            level12->Secondary_footPrinters = &eng::create_object("secondaryTrail", &obj);
            // The second trail starts hidden, so that the purchase can be seen to swap the two
            // trails.
            level12->Secondary_footPrinters->set_active(false);
            level12->DeliveryBoy_IsOnLeave = true;
            level12->gas = station;
        });
        set_stock(20.f);
    }
    game::Level_12* level12 = nullptr;
};

// In level 1 BuyDeal records the choice and hands over to the level's second stage instead of
// sending a tanker, so the cash and the delivery flag stay as they were.
TEST_F(LevelOnePurchase, TakesNoCashOpensTheSecondStageAndClosesTheMarket) {
    set_cash(500);
    // Opened first, so that the closed market and the returned controls below are the purchase's
    // doing.
    ui->OpenMarket();
    ASSERT_TRUE(ui->marketGO->active_self());

    store->BuyDeal(1);

    EXPECT_EQ(cash(), 500);
    EXPECT_FALSE(store->sip);
    EXPECT_EQ(store->deal, 1);
    EXPECT_FALSE(ui->marketGO->active_self());
    EXPECT_TRUE(ui->controls->active_self());
    EXPECT_TRUE(level12->Secondary_Task);
    EXPECT_FALSE(level12->Primary_footPrinters->active_self());
    EXPECT_TRUE(level12->Secondary_footPrinters->active_self());
    EXPECT_TRUE(ui->objectivesPopUp->active_self());
    // What was bought and when it is paid, then the way to the tanker.
    const game::FuelDeal& bought = store->deals[1];
    // The last sentence is the Secondary_objective_Level given in SetUp, added after the order's
    // litres and price.
    EXPECT_EQ(objective_text->text, "Ordered " + game::float_text(bought.amount) + " L for " +
                                        game::int_text(bought.price) +
                                        ": you pay the tanker driver when you meet him. Walk to the tanker");
    EXPECT_EQ(station->c_amouunt, 0.f); // nothing dispatched yet
}

// 50 is below deal 0's price of 100, so the purchase is refused before the second stage opens:
// level 1 takes no cash at this point but still asks for it.
TEST_F(LevelOnePurchase, TheCashAndStorageTestsStillApply) {
    set_cash(50);
    store->BuyDeal(0);
    EXPECT_TRUE(ui->notEnoughCash->active_self());
    EXPECT_FALSE(level12->Secondary_Task);
}

} // namespace
