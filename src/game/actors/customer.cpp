#include "game/actors/customer.h"

#include "engine/physics/collider.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"
#include "game/player/player.h"

namespace game {

void Customer::awake() {
    if (!Instance) Instance = this;
    Anim = game_object().get_component<eng::anim::Animator>();
}

void Customer::Move() {
    if (Agent && target) Agent->set_destination(target->transform.position());
    HandleAnimations(0.f);
}

void Customer::HandleAnimations(float value) {
    if (Anim) Anim->set_float("Move", value);
}

void Customer::on_trigger_enter(eng::Collider& other) {
    if (other.game_object().tag == "CustomerStay") HandleAnimations(0.f);
}

void CustomerRequirment::awake() {
    if (!Instance) Instance = this;
}

void CustomerRequirment::on_enable() {
    start_routine(EnableAdWatchPopup());
}

eng::Routine CustomerRequirment::EnableAdWatchPopup() {
    co_await eng::wait_seconds(3.f);
    // One popup at a time: the choice waits for an objective still on
    // screen. And the player sees whom it is about first: it waits until
    // they have come near the customer (the bubble hangs over them).
    const eng::GameObject* customer = game_object().parent();
    co_await eng::wait_until([customer] {
        GameManager* gm = GameManager::instance.get();
        UIBinding* ui = gm ? gm->userInterface.get() : nullptr;
        if (ui && ui->objectivesPopUp && ui->objectivesPopUp->active_in_hierarchy()) return false;
        if (!customer || !gm || !gm->player) return true;
        glm::vec3 d = gm->player->game_object().transform.position() - customer->transform.position();
        d.y = 0.f;
        return glm::length(d) <= kNearCustomer;
    });
    if (UIBinding* ui = GameManager::current_hud("CustomerRequirment.EnableAdWatchPopup"))
        if (ui->AdWatch_ObjectivePopUp) ui->AdWatch_ObjectivePopUp->set_active(true);
}

} // namespace game
