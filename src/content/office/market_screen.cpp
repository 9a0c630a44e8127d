/*
 * Fills the HUD's market screen with tab highlights, a goods page and a fuel page, and wires their
 * buttons to buying stock and ordering fuel. build_market_screen makes the fuel store first, since
 * the fuel page draws its deals from it, and then the market controller, to which the tab bar and
 * both pages add their parts. Two small components on the pages re-read cash and button state on
 * each update, so no purchase has to notify them. market_parts later finds the same objects by
 * name, so a name changed in a builder must be changed there too.
 */
#include "content/office/market_screen.h"

#include <string>

#include "content/ui_kit.h"
#include "engine/log.h"
#include "engine/tween/tween_animation.h"
#include "game/core/inventory_system.h"
#include "game/core/save_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/fuel_store.h"
#include "game/hud/market_ui.h"
#include "game/hud/ui_binding.h"

namespace content {
namespace {

using namespace content::ui;

// Used for the tab bars and for the notices on both pages.
constexpr glm::vec4 kHighlight{1.f, 0.85f, 0.2f, 1.f};
constexpr glm::vec4 kDealColour{0.25f, 0.7f, 0.35f, 1.f};

// A goods button adds one unit to the shop's stock and charges its price.
void buy_goods(const eng::Ref<game::MarketUI>& market, const game::ProductPtr& product) {
    // The button keeps a reference to the market, so a press does nothing if the market or the
    // game manager is gone.
    game::GameManager* gm = game::GameManager::instance.get();
    if (!market || !gm) return;
    // Cash equal to the price is enough: with 50 in hand a product at 50 is bought, while at 49
    // the press shows the warning and neither stock nor cash changes.
    if (game::SaveManager::Instance().Cash() < product->price) {
        if (game::UIBinding* ui = gm->userInterface.get())
            if (ui->notEnoughCash) ui->notEnoughCash->set_active(true);
        return;
    }
    gm->RemoveCash(product->price);
    market->ADD_Product(product);
    // The balance is read again after the charge instead of being worked out here, so the label
    // follows the stored cash.
    if (market->cash) market->cash->text = std::to_string(game::SaveManager::Instance().Cash());
}

// The guidance pulse that level scenarios play on a deal button.
void pulse(eng::GameObject& button) {
    auto& anim = button.add_component<eng::tween::TweenAnimation>();
    anim.type = eng::tween::TweenAnimation::Type::Scale;
    anim.end_value = {1.12f, 1.12f, 1.f};
    anim.duration = 0.5f;
    anim.loops = -1;
    anim.loop_type = eng::tween::LoopType::Yoyo;
    anim.ease = eng::tween::Ease::InOutSine;
    // The pulse is only set up here; without this it would not wait for a scenario to play it.
    anim.autoplay = false;
    anim.unscaled = true;
}

// A deal the cash does not cover reads as such at a glance: its button goes
// slate grey with a light caption, and a line in amber under the caption
// names the price against the cash (a press still says "Not enough cash").
// The deals the cash covers keep their green button and dark caption.
class DealAffordability : public eng::Component {
  public:
    // The two colours are those the button was built with, kept so that the normal look can be put
    // back once the cash covers the price again.
    struct Entry {
        eng::Ref<eng::ui::Image> face;
        eng::Ref<eng::ui::Text> caption;
        eng::Ref<eng::ui::Text> shortfall; // the amber line, shown only when too dear
        int price = 0;
        glm::vec4 face_colour{1.f};
        glm::vec4 caption_colour{1.f};
    };
    std::vector<Entry> deals;

    static constexpr glm::vec4 kTooDearFace{0.3f, 0.32f, 0.36f, 1.f};
    static constexpr glm::vec4 kTooDearCaption{0.93f, 0.93f, 0.93f, 1.f};
    static constexpr glm::vec4 kShortfall{1.f, 0.78f, 0.25f, 1.f};

    void update() override {
        const int cash = game::SaveManager::Instance().Cash();
        for (Entry& d : deals) {
            // With cash 150 the deal at 180 is too dear and its line reads "Costs 180, cash 150";
            // at exactly 180 it counts as affordable.
            const bool too_dear = cash < d.price;
            if (d.face) d.face->color = too_dear ? kTooDearFace : d.face_colour;
            if (d.caption) d.caption->color = too_dear ? kTooDearCaption : d.caption_colour;
            // A deal without an amber line still gets its colours, which are set above.
            if (!d.shortfall) continue;
            d.shortfall->game_object().set_active(too_dear);
            if (too_dear)
                d.shortfall->text = "Costs " + std::to_string(d.price) + ", cash " + std::to_string(cash);
        }
    }
};

// A line on the goods page while its buttons are switched off (the levels
// that sell only fuel): the dim tiles say why nothing happens.
class GoodsOffNotice : public eng::Component {
  public:
    std::vector<eng::Ref<eng::ui::Button>> goods;
    eng::Ref<eng::GameObject> notice;

    // One switched-off button is enough to show the notice. Empty references are skipped, and with
    // no goods buttons at all the notice stays hidden.
    void update() override {
        bool off = false;
        for (auto& b : goods)
            off = off || (b && !b->interactable);
        // The state is compared first, so set_active is called only when it changes.
        if (notice && notice->active_self() != off) notice->set_active(off);
    }
};

} // namespace

// Each pair is price, then litres. The position in this list is the deal's index everywhere: it
// names the button ("Deal0" costs 100 for 50 litres) and is what BuyDeal receives.
std::vector<std::pair<int, float>> fuel_deals() {
    return {{100, 50.f}, {180, 100.f}, {250, 150.f}};
}

namespace {

// The fuel store lives on the HUD itself, so it is there while the market is closed.
game::FuelStore& build_fuel_store(eng::GameObject& hud, game::UIBinding& ui) {
    // market_parts looks this object up by name directly from the HUD.
    eng::GameObject& store_obj = eng::ui::create_ui_object("FuelStore", &hud);
    auto& store = store_obj.add_component<game::FuelStore>();
    for (auto [price, litres] : fuel_deals())
        store.deals.push_back({price, litres});
    ui.fuelStore = &store;
    return store;
}

// Tab highlights under the HUD's two tab buttons, and the cash label.
void build_tab_bar(eng::GameObject& screen, game::MarketUI& market) {
    for (int i = 0; i < 2; ++i) {
        auto& bar =
            panel("Selected" + std::to_string(i), screen,
                  {kTopLeft, {200.f + 330.f * static_cast<float>(i), -125.f}, {300.f, 12.f}}, kHighlight);
        // The bar is decoration and must not catch presses meant for what lies beneath it.
        bar.raycast_target = false;
        bar.game_object().set_active(false);
        // Added in tab order, so entry 0 is the left bar at x 200 and entry 1 the one at x 530.
        market.selectedObject.emplace_back(&bar.game_object());
    }
    label("CashCaption", screen, "Cash", {kTopRight, {-420.f, -70.f}, {160.f, 80.f}}, 40.f);
    market.cash = &label("MarketCash", screen, "0", {kTopRight, {-250.f, -70.f}, {200.f, 80.f}}, 48.f);
}

// Goods: one button per catalogue product, four to a row.
void build_goods_page(eng::GameObject& page, game::InventorySystem& inventory, game::MarketUI& market,
                      MarketParts& parts) {
    // The button callbacks outlive this function, so they hold this reference, which buy_goods can
    // test, and not the parameter.
    eng::Ref<game::MarketUI> market_ref = &market;
    label("GoodsTitle", page, "Goods for the shop", {kTop, {0.f, -210.f}, {900.f, 70.f}}, 48.f);
    auto& off = page.add_component<GoodsOffNotice>();
    auto& notice = label("GoodsOff", page, "Goods are not sold in this level: buy fuel on the Fuel tab",
                         {kTop, {0.f, -275.f}, {1400.f, 60.f}}, 36.f, kHighlight);
    notice.game_object().set_active(false);
    off.notice = &notice.game_object();
    int k = 0;
    for (const game::ProductPtr& product : inventory.products) {
        // The remainder gives the column and the whole quotient the row: the sixth product has k =
        // 5, so column 1 and row 1, at x -200 and y -100.
        const float x = -600.f + 400.f * static_cast<float>(k % 4);
        const float y = 80.f - 180.f * static_cast<float>(k / 4);
        auto& b = button("Goods_" + product->productName, page,
                         product->productName + "  " + std::to_string(product->price),
                         {kCenter, {x, y}, {360.f, 140.f}},
                         [market_ref, product] { buy_goods(market_ref, product); });
        parts.goodsButtons.push_back(&b);
        market.buttons.emplace_back(&b);
        off.goods.emplace_back(&b);
        // Collects each product type once, in order of first appearance: products of types 2, 2
        // and 5 give the list 2, 5. The list holds the types themselves, not how many products
        // each has.
        bool listed = false;
        for (int t : market.product_Type_Count)
            listed = listed || t == product->data->productType;
        if (!listed) market.product_Type_Count.push_back(product->data->productType);
        ++k;
    }
}

// Fuel deals, and the delivery indicators.
void build_fuel_page(eng::GameObject& page, game::FuelStore& store, game::MarketUI& market,
                     MarketParts& parts) {
    label("FuelTitle", page, "Fuel deals: a tanker brings them to the storage",
          {kTop, {0.f, -210.f}, {1400.f, 70.f}}, 44.f);
    eng::Ref<game::FuelStore> store_ref = &store;
    auto& afford = page.add_component<DealAffordability>();
    for (size_t i = 0; i < store.deals.size(); ++i) {
        const game::FuelDeal d = store.deals[i];
        // Three deals land at -480, 0 and 480, centred on the page.
        const float x = -480.f + 480.f * static_cast<float>(i);
        char caption[64];
        // %g drops trailing zeros, so 50.f is written as "50 L" and not "50.000000 L".
        std::snprintf(caption, sizeof caption, "%g L  for  %d", static_cast<double>(d.amount), d.price);
        // The callback copies this index, because the loop variable is gone by the time the button
        // is pressed.
        const int index = static_cast<int>(i);
        auto& b = button(
            "Deal" + std::to_string(i), page, caption, {kCenter, {x, 40.f}, {420.f, 200.f}},
            [store_ref, index] {
                if (store_ref) store_ref->BuyDeal(index);
            },
            kDealColour);
        pulse(b.game_object());
        auto* face = b.game_object().get_component<eng::ui::Image>();
        // Looked up before the shortfall label is added, while the caption is the button's own
        // text; afterwards the search could meet two texts.
        auto* text = b.game_object().get_component_in_children<eng::ui::Text>(true);
        // Starts empty and hidden: DealAffordability writes the sentence when the deal is too
        // dear.
        auto& shortfall = label("Shortfall", b.game_object(), "", {kBottom, {0.f, 34.f}, {400.f, 44.f}}, 30.f,
                                DealAffordability::kShortfall);
        shortfall.game_object().set_active(false);
        afford.deals.push_back(
            {face, text, &shortfall, d.price, face ? face->color : kDealColour, text ? text->color : kDark});
        parts.dealButtons.push_back(&b);
        market.buttons.emplace_back(&b);
    }
    // Both delivery lines occupy the same spot, so one is to show at a time. At the start it is
    // the idle one, and the store is given both.
    auto& on_way = label("supplyInProgress", page, "A delivery is on its way",
                         {kBottom, {0.f, 230.f}, {900.f, 70.f}}, 40.f, kHighlight);
    on_way.game_object().set_active(false);
    store.supplyInProgressGO = &on_way.game_object();
    auto& idle = label("supplyNotInProgress", page, "No delivery under way",
                       {kBottom, {0.f, 230.f}, {900.f, 70.f}}, 40.f);
    store.supplyNotInProgress = &idle.game_object();
}

} // namespace

// Needs the HUD, its UI binding and the market pages in refs; without one of them it logs an error
// and returns parts whose pointers are null. A page that is not found, or a missing inventory for
// the goods, just leaves that page's buttons out.
MarketParts build_market_screen(GameplaySceneRefs& refs) {
    MarketParts parts;
    if (!refs.hud || !refs.userInterface || !refs.market_pages) {
        eng::log::error("Market: the gameplay scene has no HUD market screen");
        return parts;
    }
    game::UIBinding& ui = *refs.userInterface;
    eng::GameObject& screen = *ui.marketGO;

    parts.store = &build_fuel_store(*refs.hud, ui);

    auto& market = screen.add_component<game::MarketUI>();
    market.inventorySystem = refs.inventorySystem;
    market.doTweenAnimation = &screen;
    ui.marketUI = &market;
    parts.market = &market;

    build_tab_bar(screen, market);
    if (eng::GameObject* goods_page = refs.market_pages->find("menu0"); goods_page && refs.inventorySystem)
        build_goods_page(*goods_page, *refs.inventorySystem, market, parts);
    if (eng::GameObject* fuel_page = refs.market_pages->find("menu1"))
        build_fuel_page(*fuel_page, *parts.store, market, parts);
    return parts;
}

// Whatever is not found stays null or empty in the result, so callers must check before use.
MarketParts market_parts(eng::GameObject& hud) {
    MarketParts parts;
    if (eng::GameObject* s = hud.find("FuelStore")) parts.store = s->get_component<game::FuelStore>();
    if (eng::GameObject* m = hud.find("marketGO")) {
        parts.market = m->get_component<game::MarketUI>();
        if (eng::GameObject* fuel = m->find("Pages/menu1"))
            for (int i = 0;; ++i) {
                eng::GameObject* b = fuel->find("Deal" + std::to_string(i));
                // The search ends at the first missing number, so deal buttons must be numbered
                // from 0 without gaps.
                if (!b) break;
                parts.dealButtons.push_back(b->get_component<eng::ui::Button>());
            }
        // Goods buttons are named after products, so they are picked out by component among the
        // page's direct children; the title and the notice are passed over.
        if (eng::GameObject* goods = m->find("Pages/menu0"))
            for (auto& child : goods->children())
                if (auto* b = child->get_component<eng::ui::Button>()) parts.goodsButtons.push_back(b);
    }
    return parts;
}

} // namespace content
