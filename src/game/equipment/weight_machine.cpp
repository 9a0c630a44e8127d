/*
 * Sells the carried product in timed steps. Interact moves it from the hand to the plate, shows
 * its price and queues the other three steps: UpdateCash pays, Update_Product_Pos sends the
 * product off, and Change_Position moves the queue on. The steps share state through product and
 * m_served, so they depend on running in that order.
 */
#include "game/equipment/weight_machine.h"

#include "engine/world.h"
#include "game/actors/car_spawner.h"
#include "game/actors/humanoid_ai.h"
#include "game/core/number_text.h"
#include "game/core/save_manager.h"
#include "game/equipment/bakery_products.h"
#include "game/equipment/props_pos.h"
#include "game/equipment/shop_common.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/market_product_float.h"
#include "game/hud/ui_binding.h"

namespace game {

void weightMachine::awake() {
    if (!Instance) Instance = this;
}

void weightMachine::start() {
    propsPlace = propsPos::Instance.get();
}

void weightMachine::OnFocus() {
    if (outline) outline->set_enabled(true);
}

void weightMachine::OnUnFocus() {
    if (outline) outline->set_enabled(false);
}

void weightMachine::Interact() {
    if (shop::story_mode()) return;
    // Looked up again at each use, so a propsPos that registered itself after start is still
    // found.
    propsPlace = propsPos::Instance.get();
    if (!propsPlace || !propsPlace->objectPlace) {
        shop::alert("Please Select any product First");
        return;
    }
    eng::GameObject& carried = *propsPlace->objectPlace;
    if (pointOfPlace) {
        carried.set_parent(pointOfPlace.get(), true);
        // Upright on the plate, however the hand held it.
        carried.transform.local_rotation = glm::quat(1.f, 0.f, 0.f, 0.f);
        if (Product_Float* mover = carried.get_component<Product_Float>()) {
            // It glides from the hand onto the plate: no longer after the hand.
            mover->follow = pointOfPlace;
            mover->endPoint = pointOfPlace->transform.position();
            mover->startMove = true;
        }
    }
    const bakeryProducts* item = carried.get_component<bakeryProducts>();
    if (price) price->text = float_text(item ? item->price : 0.f);
    shop::pick_up_sound();
    product = &carried;
    // The hand is emptied here, so using the machine again without a new product ends at the alert
    // above.
    propsPlace->objectPlace = nullptr;
    // Both this and the next step are due after 2 seconds; the payment has to come first, because
    // it reads the price from the product that Update_Product_Pos destroys.
    invoke("UpdateCash", 2.f, [this] { UpdateCash(); });
    invoke("Update_Product_Pos", 2.f, [this] { Update_Product_Pos(); });
    invoke("Change_Position", 2.5f, [this] { Change_Position(); });
}

void weightMachine::UpdateCash() {
    const bakeryProducts* item = product ? product->get_component<bakeryProducts>() : nullptr;
    // Whole units, toward zero; out-of-range prices pay nothing.
    const float value = item ? item->price : 0.f;
    // A price of 12.7 pays 12. NaN fails both comparisons and so also gives 0; converting such a
    // value to int would be undefined.
    const int amount = (value > -2147483648.f && value < 2147483648.f) ? static_cast<int>(value) : 0;
    // The sale pays the price plus the tip once, as the badge says.
    if (UIBinding* ui = GameManager::current_hud("weightMachine.UpdateCash")) ui->EarnMoney(amount, 2);
    if (GameManager* gm = GameManager::instance.get()) gm->AddCash(amount, 2);
    if (price) price->text = "0";
}

void weightMachine::Update_Product_Pos() {
    shop::pick_up_sound();
    // Stored before the product check, so that Change_Position, half a second later, moves on this
    // same customer even when the product is already gone.
    m_served = shop::head_customer();
    if (!product) return;
    eng::GameObject& sold = *product;
    // Sold: it leaves the plate, to the customer when one waits.
    if (!m_served) {
        eng::destroy(&sold);
        return;
    }
    if (Product_Float* mover = sold.get_component<Product_Float>()) {
        mover->follow = nullptr;
        mover->endPoint = m_served->game_object().transform.position() + glm::vec3(0.f, 1.f, 0.f);
        mover->startMove = true;
    }
    // The delay leaves the product about a third of a second to glide toward the customer, and it
    // is gone before Change_Position runs.
    eng::destroy(&sold, 0.34f);
}

void weightMachine::Change_Position() {
    if (m_served) m_served->Update_Position();
    m_served = nullptr;
}

void weightMachine::removeCash() {
    // The customer-skip charge, shown as a loss.
    if (UIBinding* ui = GameManager::current_hud("weightMachine.removeCash")) ui->Loss_Cash(kSkipCharge, 0);
    // The HUD takes the charge as a positive 20, while the balance takes it as -20.
    if (GameManager* gm = GameManager::instance.get()) gm->AddCash(-kSkipCharge, 0);
    if (price) price->text = "0";
}

eng::Routine weightMachine::DestroyAI(eng::GameObject* Clone) {
    // Held as a Ref across the wait, since a raw pointer could not tell whether the object was
    // destroyed in those seven seconds.
    eng::Ref<eng::GameObject> clone = Clone;
    co_await eng::wait_seconds(7.f);
    if (clone) clone->set_active(false);
}

} // namespace game
