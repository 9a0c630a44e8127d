/*
 * Lets the player take a shelf product only when its name matches the pending request. The level
 * rules choose where that request is read: from the first spawned car or from the passenger
 * spawner. On a match Interact() clears the request and calls take(), which parents the product to
 * the carry point, records it as carried and starts its flight; otherwise an alert says why
 * nothing was taken.
 */
#include "game/equipment/product_interaction.h"

#include "engine/physics/collider.h"
#include "engine/world.h"
#include "game/actors/car.h"
#include "game/actors/car_spawner.h"
#include "game/actors/pasenger_spawner.h"
#include "game/equipment/bakery_products.h"
#include "game/equipment/props_pos.h"
#include "game/equipment/shop_common.h"
#include "game/gameplay/level_rules.h"
#include "game/hud/market_product_float.h"

namespace game {
namespace {
const char* const kNoRequest = "non of the Customer Requested Any Product";

// A product other than the one asked for: says what is wanted.
void wrong_product(const char* who, const std::string& wanted, const std::string& taken) {
    shop::alert(std::string(who) + " wants " + wanted + ", not " + taken + ".");
}
} // namespace

void ProductInteraction::awake() {
    if (!Instance) Instance = this;
}

void ProductInteraction::start() {
    propsPlace = propsPos::Instance.get();
}

void ProductInteraction::OnFocus() {
    if (outline) outline->set_enabled(true);
}

void ProductInteraction::OnUnFocus() {
    if (outline) outline->set_enabled(false);
}

// Checks that a spawner exists, not that a request is pending, so a ready product can still answer
// with an alert.
bool ProductInteraction::IsReady() {
    if (!product) return false;
    if (playing_level_rules().customers_from_vehicle)
        return eng::find_object_of_type<CarSpawner>() != nullptr;
    return eng::find_object_of_type<pasenger_Spawner>() != nullptr;
}

void ProductInteraction::Interact() {
    if (shop::story_mode() || !product) return;
    const bakeryProducts* item = product->get_component<bakeryProducts>();
    // Without a bakeryProducts component the name stays empty and cannot match, as both branches
    // compare it with a non-empty request.
    const std::string name = item ? item->nameP : std::string();
    if (playing_level_rules().customers_from_vehicle) {
        carSpawner = eng::find_object_of_type<CarSpawner>();
        if (!carSpawner) return;
        Car* car = shop::first_spawned_car();
        if (car && !car->requestProduct.empty()) {
            if (car->requestProduct != name) {
                wrong_product("The passenger", car->requestProduct, name);
                return;
            }
            // A request is used up by the product that meets it: using another matching product
            // gets the no-request alert until a new request is set.
            car->requestProduct.clear();
            take();
            return;
        }
        shop::alert(kNoRequest);
        return;
    }
    pasenger_Spawner* spawner = eng::find_object_of_type<pasenger_Spawner>();
    if (!spawner) return;
    if (!spawner->requestedProduct.empty() && spawner->requestedProduct == name) {
        spawner->requestedProduct.clear();
        take();
        return;
    }
    if (!spawner->requestedProduct.empty()) {
        wrong_product("The customer", spawner->requestedProduct, name);
        return;
    }
    shop::alert(kNoRequest);
}

void ProductInteraction::take() {
    if (!propsPlace) propsPlace = propsPos::Instance.get();
    if (!propsPlace || !propsPlace->placeOfObject2) return;
    eng::GameObject& carry = *propsPlace->placeOfObject2;
    Product_Float* mover = product->get_component<Product_Float>();
    product->set_parent(&carry, true);
    shop::pick_up_sound();
    // Counts as carried from the start of the flight, which makes propsPicker::Interact() refuse
    // other props from now on.
    propsPlace->objectPlace = product.get();
    if (mover) {
        // A product without a Product_Float is still parented and recorded, but no flight is
        // started for it.
        mover->endPoint = carry.transform.position();
        mover->follow = &carry; // the hand turns with the view while the product flies
        mover->startMove = true;
    }
    if (auto* box = game_object().get_component<eng::BoxCollider>()) box->set_enabled(false);
    if (hudnav) hudnav->set_active(false);
}

} // namespace game
