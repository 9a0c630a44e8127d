#include "game/equipment/fill_key.h"

#include "engine/input.h"
#include "game/equipment/refueling.h"

namespace game {

void FillKey::update() {
    Refueling* r = refueling.get();
    if (!r || !r->interfaceGO || !r->interfaceGO->active_in_hierarchy()) return;
    r->speedFactor = eng::input::key_held(fastKey) ? kFastFactor : 1.f;
    if (eng::input::key_down(key)) r->Fill(true);
    if (eng::input::key_up(key)) r->Fill(false);
}

} // namespace game
