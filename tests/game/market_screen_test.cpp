// The market screen's controller (tab highlight, cash label, goods), the
// cash-event relays and the gliding product.
#include "delivery_fixture.h"
#include "game/core/inventory_system.h"
#include "game/hud/market_cash_events.h"
#include "game/hud/market_product_float.h"
#include "game/hud/market_ui.h"

namespace {

using delivery_test::DeliveryWorld;

// A market with two tabs, two products and an empty inventory, hung under the fixture's own market
// screen.
class MarketTest : public DeliveryWorld {
  protected:
    void SetUp() override {
        DeliveryWorld::SetUp();
        // This callback uses ui->marketGO, so it has to run once the fixture's ui exists; that is
        // why the market is put together here and not before build().
        build({}, [this] {
            inventory = &eng::create_object("Inventory").add_component<game::InventorySystem>();
            // The two products share an ID and a price and differ only in type, so the type alone
            // tells which of them ended up in the working list.
            for (int type : {0, 1}) {
                auto product = std::make_shared<game::Product>();
                product->data->productID = 7;
                product->data->productType = type;
                product->price = 5;
                products.push_back(product);
            }
            inventory->products = products;
            market = &ui->marketGO->add_component<game::MarketUI>();
            market->inventorySystem = inventory;
            // The order matters: the working list ends up with the products of the type listed
            // last, here 1.
            market->product_Type_Count = {0, 1};
            market->cash = &eng::create_object("Cash", &*ui->marketGO).add_component<eng::ui::Text>();
            // One highlight for each tab, at the same index as the tab's menu.
            for (int i = 0; i < 2; ++i) {
                auto& highlight = eng::create_object("Selected" + std::to_string(i), &*ui->marketGO);
                market->selectedObject.emplace_back(&highlight);
            }
            ui->marketUI = market;
        });
    }
    game::InventorySystem* inventory = nullptr;
    game::MarketUI* market = nullptr;
    std::vector<game::ProductPtr> products;
};

// The label shows the stored cash as it is, with a negative amount not raised to 0, and opening
// the market again reads it afresh. Exactly one highlight is on, and it follows the tab.
TEST_F(MarketTest, OpeningShowsTheDataManagerCashAndHighlightsTheOpenedTab) {
    set_cash(-42);
    ui->OpenMarket(); // level 3's: on its fuel tab
    EXPECT_EQ(market->cash->text, "-42");
    EXPECT_FALSE(market->selectedObject[0]->active_self());
    EXPECT_TRUE(market->selectedObject[1]->active_self());
    ui->OpenMenu(0);
    EXPECT_TRUE(market->selectedObject[0]->active_self());
    EXPECT_FALSE(market->selectedObject[1]->active_self());

    ui->CloseMarket();
    set_cash(250);
    ui->OpenMarket();
    EXPECT_EQ(market->cash->text, "250");
}

// Opening lights tab 1, so its highlight going off shows that Active_Selected clears them all
// before it looks for the one to light. Index 5 has none, and nothing is lit.
TEST_F(MarketTest, AnUnknownTabOnlyClearsTheHighlights) {
    ui->OpenMarket();
    market->Active_Selected(5);
    EXPECT_FALSE(market->selectedObject[0]->active_self());
    EXPECT_FALSE(market->selectedObject[1]->active_self());
}

// Adding the same product twice makes one inventory entry with amount 2, not two entries. At a
// price of 5 each the cash would fall to 90 if this call charged for them; it stays at 100.
TEST_F(MarketTest, AddProductAddsOneUnitAndTakesNoCash) {
    set_cash(100);
    market->ADD_Product(products[1]);
    market->ADD_Product(products[1]);
    ASSERT_EQ(inventory->inventory.size(), 1u);
    EXPECT_EQ(inventory->inventory[0]->amount, 2);
    EXPECT_EQ(cash(), 100);
    // The working list holds the products of the last listed type (1).
    ASSERT_EQ(market->p.size(), 1u);
    EXPECT_EQ(market->p[0]->data->productType, 1);
}

// Creation counts as the first activation. Switching the object off and on again then gives two
// enables and one disable.
TEST_F(MarketTest, CashRelaysFireOnEveryActivationAndKeepTheFirstInstance) {
    // Shared counters: the relays still fire while the scene is torn down.
    auto enabled = std::make_shared<int>(0), disabled = std::make_shared<int>(0);
    game::CashEarn* earn = nullptr;
    eng::world().build([&] {
        auto& obj = eng::create_object("CashEarn");
        earn = &obj.add_component<game::CashEarn>();
        earn->Onenable.add_authored([enabled] { ++*enabled; });
        earn->Ondisable.add_authored([disabled] { ++*disabled; });
        // A second relay of the same type must leave Instance on the first, while CashRemove keeps
        // an Instance of its own.
        eng::create_object("CashEarn2").add_component<game::CashEarn>();
        eng::create_object("CashRemove").add_component<game::CashRemove>();
    });
    EXPECT_EQ(game::CashEarn::Instance.get(), earn);
    EXPECT_TRUE(game::CashRemove::Instance);
    earn->game_object().set_active(false);
    earn->game_object().set_active(true);
    EXPECT_EQ(*enabled, 2);
    EXPECT_EQ(*disabled, 1);
}

// ---- the gliding product ------------------------------------------------------------

struct GlideCase {
    // Length of the glide along x, starting from the origin.
    float distance;
    double seconds;
    // Whether the glide should have ended by then.
    bool resting;
};

class ProductGlide : public DeliveryWorld, public testing::WithParamInterface<GlideCase> {};

// At 3 units a second, with rest allowed from 0.1 short of the end, a distance of 10 takes (10 -
// 0.1) / 3 = 3.3 seconds. Hence 3.2 seconds is too early and 3.4 is enough.
TEST_P(ProductGlide, GlidesAtThreeUnitsASecondAndRestsWithinATenth) {
    const GlideCase c = GetParam();
    build();
    auto& obj = eng::create_object("Product");
    auto& glide = obj.add_component<game::Product_Float>();
    glide.endPoint = {c.distance, 0, 0};
    glide.startMove = true;
    seconds(c.seconds);
    // startMove is both the order to go and the sign of being under way: the test sets it, and the
    // glide clears it on coming to rest.
    EXPECT_EQ(glide.startMove, !c.resting);
    EXPECT_LE(obj.transform.position().x, c.distance + 1e-4f); // never past the end
    if (c.resting) {
        // A resting product may stop short of the end, but by no more than the tenth; the small
        // extra allows for float rounding.
        EXPECT_GE(obj.transform.position().x, c.distance - 0.1f - 1e-4f);
    }
}

// The first product starts exactly a tenth from its end, so a thirtieth of a second is enough to
// end its glide.
INSTANTIATE_TEST_SUITE_P(Distances, ProductGlide,
                         testing::Values(GlideCase{0.1f, 1.0 / 30.0, true}, // stops at once
                                         GlideCase{10.f, 3.2, false},       // still on the way
                                         GlideCase{10.f, 3.4, true}));      // arrives after ~3.3 s

} // namespace
