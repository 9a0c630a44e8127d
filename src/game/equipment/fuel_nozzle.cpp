#include "game/equipment/fuel_nozzle.h"

#include <glm/gtx/norm.hpp>

#include "engine/tween/tween.h"
#include "engine/world.h"
#include "game/actors/car.h"
#include "game/audio/sound_manager.h"
#include "game/equipment/car_tank.h"
#include "game/equipment/gas_station.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/tutorial_manager.h"
#include "game/player/player.h"

namespace game {
namespace {

void immobilize(bool value) {
    if (Player* p = Player::Instance.get()) p->Immobalize(value);
}

// While the nozzle flies to or from the hand the player stands, but the view
// still turns: a look begun just after E is not lost.
void hold_still() {
    if (Player* p = Player::Instance.get()) p->HoldStill(true);
}

void pick_up_sound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundName::HandlePickUp);
}

} // namespace

void FuelNozzle::OnFocus() {
    if (outline) outline->set_enabled(true);
    // tutorialCheck lets the first focus during a tutorial advance it; looking at the nozzle again
    // does not.
    if (TutorialManager* tutorial = TutorialManager::running(); tutorial && !tutorialCheck) {
        tutorialCheck = true;
        tutorial->TutrialUpdate();
    }
}

void FuelNozzle::OnUnFocus() {
    if (outline) outline->set_enabled(false);
}

bool FuelNozzle::in_hand() const {
    return used && ready && nozzleInHand && nozzleInHand->active_in_hierarchy();
}

AimLeeway::Reach FuelNozzle::LeewayNow() const {
    if (used || !ready) return {};
    const GasStation* station = gasStation.get();
    const Car* car = station ? station->currentCar.get() : nullptr;
    const CarTank* cap = car ? car->fuelTank.get() : nullptr;
    if (!cap || !cap->game_object().active_in_hierarchy()) return {};
    if (playerArrived) return {60.f, 4.5f, 0.f, cabinet.get()};
    return {20.f, 3.f};
}

void FuelNozzle::Interact() {
    if (used && in_hand() && eng::time().time - m_in_hand_at < kDoublePressGuard) return;
    if (used)
        DropNozzle();
    else
        PickNozzle();
}

// One flight: the model is re-parented to the target (keeping its world
// placement), then moves and turns onto it at the same time.
void FuelNozzle::fly(eng::GameObject& target, void (FuelNozzle::*done)()) {
    eng::GameObject& model = *nozzle;
    model.set_parent(&target, true);
    // The callback tests a Ref instead of using a bare this, in case the nozzle is gone when the
    // flight ends.
    eng::Ref<FuelNozzle> self = this;
    eng::tween::Sequence s = eng::tween::sequence();
    s.append(eng::tween::move(model, target.transform.position(), animationDuration)
                 .set_ease(eng::tween::Ease::InOutQuad)
                 .on_complete([self, done] {
                     if (FuelNozzle* n = self.get()) (n->*done)();
                 }));
    s.join(eng::tween::rotate(model, target.transform.euler_angles(), animationDuration,
                              eng::tween::RotateMode::Fast));
}

void FuelNozzle::PickNozzle() {
    ready = false;
    hold_still();
    fly(*hand, &FuelNozzle::OnNozzleUsed);
    GameManager* gm = GameManager::instance.get();
    bool story = gm && gm->modesUpdates == modesUpdate::StoryMode;
    if (!story && hudNavigationElement) hudNavigationElement->set_active(false);
    pick_up_sound();
}

void FuelNozzle::OnNozzleUsed() {
    ready = true;
    used = true;
    m_in_hand_at = eng::time().time;
    if (hungNozzleArea) hungNozzleArea->set_enabled(false);
    nozzle->set_active(false);
    nozzleInHand->set_active(true);
    immobilize(false);
    if (TutorialManager* tutorial = TutorialManager::running()) {
        if (!tutorial->pushNozel) tutorial->TutrialUpdate();
        tutorial->pushNozel = true;
    }
}

void FuelNozzle::DropNozzle() {
    hold_still();
    ready = false;
    nozzle->set_active(true);
    nozzleInHand->set_active(false);
    fly(*slot, &FuelNozzle::OnNozzleReturned);
    pick_up_sound();
}

void FuelNozzle::OnNozzleReturned() {
    ready = true;
    used = false;
    if (hungNozzleArea) hungNozzleArea->set_enabled(true);
    immobilize(false);
}

void FuelNozzle::MoveTowardsTransform(eng::GameObject& target) {
    immobilize(true); // the refuelling that follows takes the controls
    nozzle->set_active(true);
    nozzleInHand->set_active(false);
    fly(target, &FuelNozzle::OnNozzleInserted);
    // The fill view and its panel open at once: the nozzle is seen going in,
    // never left lying in an empty view.
    GasStation::in_charge(gasStation)->RefillCurrentCar();
}

void FuelNozzle::OnNozzleInserted() {}

void FuelNozzle::update() {
    // The hose reaches 5 units. A nozzle already flying home (not ready) is
    // left to land instead of being sent back again every frame.
    if (!used || !ready) return;
    // Squared distances are compared, so 25 stands for 5 units: offsets of 3 and 4 on two axes
    // give 9 + 16 = 25, which already sends the nozzle back.
    if (glm::distance2(slot->transform.position(), nozzle->transform.position()) >= 25.f) DropNozzle();
}

} // namespace game
