/*
 * Works out which product the customer is waiting for and steers the player to it. The request is
 * read live from the bus or the walk-in spawner, depending on the level's rules; update() turns it
 * into one lit shelf marker, or the scale's marker once a product is carried, and into a single
 * HUD message. objective_request() follows the same product further, through the hand and the
 * plate, for as long as it is unpaid.
 */
#include "content/shop/shop_guide.h"

#include "engine/physics/collider.h"
#include "game/actors/car.h"
#include "game/actors/pasenger_spawner.h"
#include "game/equipment/bakery_products.h"
#include "game/equipment/product_interaction.h"
#include "game/equipment/props_pos.h"
#include "game/equipment/shop_common.h"
#include "game/equipment/weight_machine.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/level_rules.h"
#include "game/hud/ui_binding.h"

namespace content {

std::string ShopGuide::current_request() {
    if (game::playing_level_rules().customers_from_vehicle) {
        game::Car* bus = game::shop::first_spawned_car();
        return bus ? bus->requestProduct : std::string();
    }
    game::pasenger_Spawner* s = game::pasenger_Spawner::Instance.get();
    return s ? s->requestedProduct : std::string();
}

// Sources are tried in the order the product travels: open request, hand, plate. An open request
// wins even if the hand still holds something else.
std::string ShopGuide::objective_request() {
    if (std::string asked = current_request(); !asked.empty()) return asked;
    // Taking the product ends the request; the customer still waits for it.
    auto name_of = [](const eng::GameObject* o) {
        const auto* item = o ? o->get_component<game::bakeryProducts>() : nullptr;
        return item ? item->nameP : std::string();
    };
    if (game::propsPos* carry = game::propsPos::Instance.get())
        if (std::string held = name_of(carry->objectPlace.get()); !held.empty()) return held;
    // On the plate until the sale pays (its display back at "0").
    if (game::weightMachine* scale = game::weightMachine::Instance.get())
        if (scale->price && scale->price->text != "0") return name_of(scale->product.get());
    return "";
}

void ShopGuide::update() {
    game::propsPos* carry = game::propsPos::Instance.get();
    // Only a held object with bakeryProducts counts, so carrying something else leaves the shelf
    // marker on.
    const bool carrying =
        carry && carry->objectPlace && carry->objectPlace->get_component<game::bakeryProducts>() != nullptr;
    const std::string request = current_request();
    bool pointed = false;
    // The first matching item in shelf order gets the marker; with two usable items of the same
    // name the second stays unmarked.
    for (const eng::Ref<game::ProductInteraction>& item : shelf) {
        if (!item || !item->hudnav) continue;
        const auto* box = item->game_object().get_component<eng::BoxCollider>();
        const auto* product = item->product ? item->product->get_component<game::bakeryProducts>() : nullptr;
        const bool show = !carrying && !pointed && !request.empty() &&
                          item->game_object().active_in_hierarchy() && box && box->enabled() && product &&
                          product->nameP == request;
        if (show) pointed = true;
        if (item->hudnav->active_self() != show) item->hudnav->set_active(show);
    }
    if (scaleMarker && scaleMarker->active_self() != carrying) scaleMarker->set_active(carrying);
    if (priceLabel) {
        const bool weighing = priceLabel->text != "0";
        if (priceLabel->game_object().active_self() != weighing)
            priceLabel->game_object().set_active(weighing);
    }
    // m_last also takes the empty request, so a second customer wanting the same product is
    // announced again after a gap with no request.
    if (request != m_last) {
        m_last = request;
        if (!request.empty() && pointed)
            if (game::UIBinding* ui = game::GameManager::current_hud("ShopGuide"))
                ui->ShowMessageWithText("A customer wants " + request + ". Take it from the shelf.");
    }
}

} // namespace content
