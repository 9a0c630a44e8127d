#include "game/actors/customer.h"

#include "engine/physics/collider.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"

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
    // One popup at a time: the choice waits for an objective still on screen.
    co_await eng::wait_until([] {
        GameManager* gm = GameManager::instance.get();
        UIBinding* ui = gm ? gm->userInterface.get() : nullptr;
        return !ui || !ui->objectivesPopUp || !ui->objectivesPopUp->active_in_hierarchy();
    });
    if (UIBinding* ui = GameManager::current_hud("CustomerRequirment.EnableAdWatchPopup"))
        if (ui->AdWatch_ObjectivePopUp) ui->AdWatch_ObjectivePopUp->set_active(true);
}

} // namespace game
