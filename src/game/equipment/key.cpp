/*
 * Interact swaps the key in the scene for the one in the hand; outside StoryMode it then reports
 * to the level, if reports_steps allows it, and hides the marker.
 */
#include "game/equipment/key.h"

#include "game/equipment/fuel_supply_context.h"
#include "game/equipment/reporting_levels.h"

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
    if (reports_steps(*this)) current_level().UpdateData();
    set_active(HudNav, false);
}

} // namespace game
