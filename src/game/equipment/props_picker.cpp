/*
 * Moves a prop in two legs, from where it lies to the player's hand and from the hand to its
 * place. Interact() starts a leg by setting startMove, and update() steps the prop until it
 * arrives. The legs meet in propsPos::objectPlace: propsPicker fills it on arrival, and
 * PropMainPlace checks the name of what it holds and empties it once the prop is placed.
 */
#include "game/equipment/props_picker.h"

#include <algorithm>

#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/world.h"
#include "game/equipment/props_pos.h"
#include "game/equipment/shop_common.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"

namespace game {
namespace {

// "There" for a prop travelling to the hand: float steps never land on the
// point exactly.
constexpr float kThere = 1e-4f;

// Moves `obj` straight toward `to` by at most `step`; true once it is there.
bool step_toward(eng::GameObject& obj, glm::vec3 to, float step, float close) {
    const glm::vec3 pos = obj.transform.position();
    const float d = glm::distance(pos, to);
    // Both callers pass a positive `close`, so this return also keeps `d` above zero for the
    // division below.
    if (d <= close) return true;
    // Capping the step at the distance left prevents overshooting: with a step of 0.3 and 0.2 to
    // go, the prop moves 0.2, and the next call reports the arrival.
    obj.transform.set_position(pos + (to - pos) / d * std::min(step, d));
    return false;
}

} // namespace

void propsPicker::start() {
    propsPosi = propsPos::Instance.get();
}

void propsPicker::OnFocus() {
    if (outliner) outliner->set_enabled(true);
}

void propsPicker::OnUnFocus() {
    if (outliner) outliner->set_enabled(false);
}

void propsPicker::Interact() {
    if (!propsPosi) propsPosi = propsPos::Instance.get();
    // Checked before anything changes, so a refused pick-up leaves the prop visible and usable.
    if (!propsPosi || propsPosi->objectPlace || !mainObject || !propsPosi->placeOfObject) return;
    // Only the collider and the mesh go off, not the whole object: update() here still has to
    // bring mainObject to the hand.
    if (auto* box = game_object().get_component<eng::BoxCollider>()) box->set_enabled(false);
    if (auto* mesh = game_object().get_component<eng::MeshRenderer>()) mesh->set_enabled(false);
    startMove = true;
    mainObject->set_parent(propsPosi->placeOfObject.get(), true);
    mainObject->set_active(true);
    if (!shop::story_mode() && hudNav) hudNav->set_active(false);
    if (nextNav) {
        // The marker moves on to where the prop goes: the prop itself is done.
        if (hudNav) hudNav->set_active(false);
        nextNav->set_active(true);
    }
    shop::pick_up_sound();
}

void propsPicker::update() {
    if (!startMove || !mainObject || !propsPosi || !propsPosi->placeOfObject) return;
    eng::GameObject& hand = *propsPosi->placeOfObject;
    // The hand's position is read afresh each frame, so the prop keeps heading for it while the
    // player moves.
    if (!step_toward(*mainObject, hand.transform.position(), 6.f * eng::time().delta_time, kThere)) return;
    mainObject->transform.set_position(hand.transform.position());
    mainObject->transform.set_rotation(hand.transform.rotation());
    // Set on arrival, not at pick-up: during the flight PropMainPlace::Interact() still asks for
    // the object.
    propsPosi->objectPlace = mainObject.get();
    startMove = false;
}

void PropMainPlace::start() {
    propsPlacer = propsPos::Instance.get();
}

void PropMainPlace::Interact() {
    if (!propsPlacer) propsPlacer = propsPos::Instance.get();
    if (!propsPlacer || !propsPlacer->objectPlace) {
        shop::alert("Please Get the Object First");
        return;
    }
    // The name must match exactly; a wrong prop stays in the hand.
    if (propsPlacer->objectPlace->name != nameObject) {
        if (UIBinding* ui = GameManager::current_hud("PropMainPlace.Interact"))
            if (ui->propsPlaceObject) ui->propsPlaceObject->set_active(true);
        return;
    }
    shop::pick_up_sound();
    startMove = true;
    if (auto* box = game_object().get_component<eng::BoxCollider>()) box->set_enabled(false);
}

void PropMainPlace::update() {
    if (!startMove || !propsPlacer || !propsPlacer->objectPlace || !target) return;
    eng::GameObject& prop = *propsPlacer->objectPlace;
    if (!step_toward(prop, target->transform.position(), 7.f * eng::time().delta_time, 0.01f)) return;
    prop.transform.set_position(target->transform.position());
    prop.transform.set_rotation(target->transform.rotation());
    prop.set_parent(&game_object(), true);
    // Emptying the hand lets propsPicker accept the next prop; `prop` refers to the object itself,
    // not to this reference.
    propsPlacer->objectPlace = nullptr;
    startMove = false;
    if (objectIndic) objectIndic->set_active(false);
    if (nextStep) {
        nextStep->set_active(true);
        return;
    }
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->currentLevel) gm->currentLevel->UpdateData();
}

} // namespace game
