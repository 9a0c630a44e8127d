#include "content/shop/shop.h"

#include "content/gameplay_hud.h"
#include "content/shop/characters.h"
#include "content/shop/shop_guide.h"
#include "content/station/layers.h"
#include "content/station/shapes.h"
#include "content/ui_kit.h"
#include "engine/graphics/highlight.h"
#include "engine/graphics/markers.h"
#include "engine/physics/collider.h"
#include "engine/world.h"
#include "game/actors/ai_destination.h"
#include "game/equipment/bakery_products.h"
#include "game/equipment/product_interaction.h"
#include "game/equipment/props_pos.h"
#include "game/equipment/weight_machine.h"
#include "game/hud/market_product_float.h"
#include "game/hud/objective_tracker.h"
#include "game/levels/doorway_guidance.h"

namespace content {
namespace {

using namespace shapes;

// Shelf goods: the catalogue's products the shop keeps (not chocolate: the
// walk-in levels' customer asks for it and the shop has run out).
struct Stock {
    const char* name;
    float price;
};
constexpr Stock kBackShelf[] = {{"Bread", 5.f}, {"Croissant", 8.f}, {"Donut", 6.f}};
constexpr Stock kSideShelf[] = {{"Water", 3.f}, {"Cola", 4.f}, {"Juice", 7.f}, {"Chips", 4.f}};
// Copies of each product: 3 back-shelf and 4 side-shelf products make 7 * 3 = 21 items.
constexpr int kItemsEach = 3;

// The marker hangs under its own parent and points at the target, so it can be switched on and off
// without touching the target. It starts hidden.
eng::GameObject& marker_node(const std::string& name, eng::GameObject& parent, eng::GameObject& target,
                             const std::string& icon) {
    eng::GameObject& m = node(name, &parent, {0, 0, 0});
    auto& marker = m.add_component<eng::ScreenMarker>();
    marker.target = &target;
    marker.icon = icon;
    marker.offset = {0, 0.3f, 0};
    m.set_active(false);
    return m;
}

eng::GameObject& build_queue(eng::GameObject& root) {
    eng::GameObject& queue = node("Queue", &root, {0, 0, 0});
    queue.tag = "stay";
    queue.add_component<game::waitPOints>();
    int i = 0;
    for (const glm::vec3& p : shop_layout::kQueue) {
        eng::GameObject& point = node("WaitPoint" + std::to_string(i++), &queue, p);
        auto& dest = point.add_component<game::AIDestination>();
        eng::Ref<game::AIDestination> ref = &dest;
        dest.onReached.add_authored([ref] { ref->Update_Positions(); });
        // A faint mark on the floor where people wait.
        mesh(point, eng::Shape::Cylinder, {0.6f, 0.01f, 0.6f}, {0.95f, 0.9f, 0.6f, 0.5f}, {0, 0.03f, 0});
    }
    return queue;
}

game::weightMachine& build_scale(eng::GameObject& root, eng::GameObject& hud_gameplay,
                                 eng::GameObject& marker_root) {
    eng::GameObject& scale =
        box("WeighingMachine", &root, shop_layout::kScale + glm::vec3(0, 0.05f, 0), {0.5f, 0.1f, 0.4f},
            {0.75f, 0.76f, 0.8f, 1.f}, Solid::Block, layers::Interactable);
    mesh(scale, eng::Shape::Box, {0.42f, 0.02f, 0.34f}, {0.9f, 0.9f, 0.92f, 1.f}, {0, 0.06f, 0});
    mesh(scale, eng::Shape::Box, {0.18f, 0.12f, 0.03f}, {0.1f, 0.2f, 0.15f, 1.f}, {0, 0.08f, -0.22f})
        .emissive = true;
    auto& outline = scale.add_component<eng::Outline>();
    outline.set_enabled(false);
    auto& machine = scale.add_component<game::weightMachine>();
    machine.displayName = "Scale";
    machine.outline = &outline;
    machine.pointOfPlace = &node("PointOfPlace", &scale, {0, 0.12f, 0});
    // The scale's price display (a HUD label: shown while something is weighed).
    eng::ui::Text& price = ui::label("ScalePrice", hud_gameplay, "0", {ui::kTop, {0, -250}, {420, 70}}, 44.f);
    machine.price = &price;
    // The number's caption, shown and hidden with it: a bare number in the air says nothing.
    ui::label("Caption", price.game_object(), "Price on the scale", {ui::kTop, {0, 30}, {420, 44}}, 28.f);
    marker_node("ScaleMarker", marker_root, scale, "scale");
    return machine;
}

// Despite its name this hides the price label, by switching off the label's whole object. A scale
// without a label is accepted.
void price_shown(game::weightMachine& scale) {
    if (scale.price) scale.price->game_object().set_active(false);
}

} // namespace

game::ProductInteraction& shelf_item(eng::GameObject& parent, const std::string& name, float price,
                                     glm::vec3 pos, bool active, const std::string& item_name) {
    const ProductLook look = product_look(name);
    eng::GameObject& item = node(item_name.empty() ? name : item_name, &parent, pos);
    item.layer = layers::Interactable;
    item.add_component<eng::BoxCollider>(look.size + glm::vec3(0.06f)).center = {0, look.size.y / 2.f, 0};
    // The product that travels: hand, scale, customer.
    eng::GameObject& product = node(name, &item, {0, 0, 0});
    mesh(product, static_cast<eng::Shape>(look.shape), look.size, look.colour, {0, look.size.y / 2.f, 0});
    auto& info = product.add_component<game::bakeryProducts>(name);
    info.price = price;
    product.add_component<game::Product_Float>();
    auto& outline = product.add_component<eng::Outline>();
    outline.set_enabled(false);
    auto& shelf = item.add_component<game::ProductInteraction>();
    shelf.displayName = name;
    shelf.outline = &outline;
    shelf.product = &product;
    eng::GameObject& nav = node("HudNav", &item, {0, 0, 0});
    auto& marker = nav.add_component<eng::ScreenMarker>();
    marker.target = &item;
    marker.icon = name;
    // Named in words: several products share a first letter (Cola, Chips, Chocolate).
    marker.label = name;
    nav.set_active(false);
    shelf.hudnav = &nav;
    item.set_active(active);
    return shelf;
}

void build_shop(GameplaySceneRefs& refs) {
    if (!refs.world_root) return;
    eng::GameObject& root = node("ShopInterior", refs.world_root, {0, 0, 0});
    const glm::vec4 wood{0.5f, 0.34f, 0.2f, 1.f};
    obstacle("ShelfBack", &root, {-9.5f, 0.9f, 13.45f}, {3.6f, 1.8f, 0.7f}, wood);
    obstacle("ShelfSide", &root, {-0.9f, 0.9f, 12.f}, {0.7f, 1.8f, 3.2f}, wood);

    // The boards stand out of the shelves' solid boxes no further than the
    // goods on them: a player pressed against a shelf keeps the view clear of them.
    for (float h : {0.55f, 1.05f, 1.55f}) {
        box("BackBoard", &root, {-9.5f, h, 13.0f}, {3.6f, 0.04f, 0.22f}, wood, Solid::None);
        box("SideBoard", &root, {-1.35f, h, 12.f}, {0.22f, 0.04f, 3.2f}, wood, Solid::None);
    }
    // The station shows two shelves through its windows; inside, this shop's
    // own shelves take their place (they would hide its goods).
    if (eng::GameObject* outside = refs.world_root->find("Station/Shop")) {
        for (auto& child : outside->children())
            if (child && child->name == "Shelf") child->set_active(false);
        // Markers lead through the shop's doorway, out of the shop or into it
        // (the outer faces of its walls stand 6.15 either side of its middle,
        // 2.15 before and behind; the door between its posts is 3 wide).
        game::guide_through_doorway(
            root, {outside, {6.15f, 2.15f}, &node("ShopDoorway", &root, shop_layout::kDoor), 1.5f});
    }
    auto& guide = root.add_component<ShopGuide>();
    // The objective tracker names what the customer at the counter wants, until it is sold.
    refs.after_levels.push_back([](GameplaySceneRefs&) {
        if (auto* tracker = eng::world().find_object_of_type<game::ObjectiveTracker>(true))
            tracker->request = &ShopGuide::objective_request;
    });
    ShopParts& parts = refs.shop;
    parts = ShopParts{};
    parts.root = &root;
    parts.guide = &guide;
    eng::GameObject& shelves = node("Shelves", &root, {0, 0, 0});
    const float heights[] = {0.55f, 1.05f, 1.55f};
    for (size_t k = 0; k < std::size(kBackShelf); ++k)
        for (int n = 0; n < kItemsEach; ++n) {
            glm::vec3 at{-10.8f + 1.2f * static_cast<float>(k) + 0.35f * static_cast<float>(n),
                         heights[k % 3] + 0.02f, 13.0f};
            guide.shelf.emplace_back(
                &shelf_item(shelves, kBackShelf[k].name, kBackShelf[k].price, at, true,
                            std::string(kBackShelf[k].name) + "_" + std::to_string(n + 1)));
        }
    for (size_t k = 0; k < std::size(kSideShelf); ++k)
        for (int n = 0; n < kItemsEach; ++n) {
            // The fourth product shares the low board with the first, after it: all
            // in reach from the counter's front, none low behind the counter's end.
            const float first = k < 3 ? 10.9f + 0.75f * static_cast<float>(k) : 11.55f;
            glm::vec3 at{-1.35f, heights[k % 3] + 0.02f, first + 0.2f * static_cast<float>(n)};
            guide.shelf.emplace_back(
                &shelf_item(shelves, kSideShelf[k].name, kSideShelf[k].price, at, true,
                            std::string(kSideShelf[k].name) + "_" + std::to_string(n + 1)));
        }

    parts.queue = &build_queue(root);
    eng::GameObject* gameplay = refs.hud ? refs.hud->find("gameplay") : nullptr;
    eng::GameObject& markers = node("Markers", &root, {0, 0, 0});
    if (gameplay) {
        game::weightMachine& scale = build_scale(root, *gameplay, markers);
        parts.scale = &scale;
        guide.scaleMarker = markers.find("ScaleMarker");
        guide.priceLabel = scale.price;
        price_shown(scale);
    }

    // The player's carry points, under the hand.
    if (refs.player) {
        eng::GameObject* hand = refs.player_rig.hand;
        if (hand && !refs.player->get_component<game::propsPos>()) {
            auto& carry = refs.player->add_component<game::propsPos>();
            carry.placeOfObject = &node("PropCarry", hand, {-0.1f, -0.05f, 0.35f});
            // Close in front of the eye and above the hand, so that a product
            // carried up to the counter stays over its top, not in it.
            carry.placeOfObject2 = &node("ProductCarry", hand, {-0.1f, 0.12f, -0.1f});
        }
        parts.carry = refs.player->get_component<game::propsPos>();
    }
    for (const eng::Ref<game::ProductInteraction>& item : guide.shelf)
        parts.shelf.push_back(item.get());
}

} // namespace content
