#include "game/equipment/key.h"

#include "game/equipment/fuel_supply_context.h"

namespace game {

using namespace delivery;

void Key::OnFocus() {
    if (outline) outline->set_enabled(true);
}

void Key::OnUnFocus() {
    if (outline) outline->set_enabled(false);
}

void Key::Interact() {
    key->set_active(true);
    game_object().set_active(false);
    if (story_mode()) return;
    current_level().UpdateData();
    set_active(HudNav, false);
}

} // namespace game
