/*
 * Reports the parent of an entering collider's object; objects without a parent are ignored.
 */
#include "game/actors/car_destroyer.h"

#include "engine/physics/collider.h"

namespace game {

void CarDestroyer::on_trigger_enter(eng::Collider& other) {
    if (eng::GameObject* root = other.game_object().parent()) onTriggered.invoke(root);
}

} // namespace game
