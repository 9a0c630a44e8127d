/*
 * Answers only colliders tagged Player; go stays set, so switching the trigger on again sends no
 * second car.
 */
#include "game/levels/spaner_trigger.h"

#include "engine/physics/collider.h"
#include "game/levels/level_02_first_refuelling.h"

namespace game {

void spanerTrigger::on_trigger_enter(eng::Collider& other) {
    if (other.game_object().tag != "Player") return;
    if (!go) {
        go = true;
        level_1->SpawnCars();
    }
    game_object().set_active(false);
}

} // namespace game
