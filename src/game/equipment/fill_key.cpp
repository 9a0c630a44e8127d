#include "game/equipment/fill_key.h"

#include "engine/input.h"
#include "engine/world.h"
#include "game/equipment/fuel_nozzle.h"
#include "game/equipment/refueling.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"

namespace game {

namespace {

// Whether a nozzle is in the player's hand (not yet in a car).
bool nozzle_in_hand() {
    for (const FuelNozzle* n : eng::world().find_objects_of_type<FuelNozzle>())
        if (n->in_hand()) return true;
    return false;
}

} // namespace

void FillKey::update() {
    Refueling* r = refueling.get();
    if (!r || !r->interfaceGO) return;
    if (!r->interfaceGO->active_in_hierarchy()) {
        // The key before the nozzle is in the car: say what comes first.
        if (eng::input::key_down(key) && nozzle_in_hand())
            if (GameManager* gm = GameManager::instance.get(); gm && gm->userInterface)
                gm->userInterface->ShowMessageWithText(kCapFirst);
        return;
    }
    r->speedFactor = eng::input::key_held(fastKey) ? kFastFactor : 1.f;
    if (eng::input::key_down(key)) r->Fill(true);
    if (eng::input::key_up(key)) r->Fill(false);
}

} // namespace game
