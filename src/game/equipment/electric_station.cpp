/*
 * Hands a use over to the light restorer by enabling that component, then swaps the HUD's interact
 * button for the restore button and hides the marker.
 */
#include "game/equipment/electric_station.h"

#include "engine/log.h"
#include "engine/world.h"
#include "game/equipment/light_restorer.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"

namespace game {

void ElectricStation::awake() {
    if (!lightRestorer) lightRestorer = eng::world().find_object_of_type<LightRestorer>(true);
}

void ElectricStation::OnFocus() {
    if (outline) outline->set_enabled(true);
}

void ElectricStation::OnUnFocus() {
    if (outline) outline->set_enabled(false);
}

void ElectricStation::Interact() {
    // Returning here leaves the HUD as it was, so no restore button appears without a restorer
    // behind it.
    if (!lightRestorer) {
        eng::log::error("ElectricStation: no light restorer in the scene");
        return;
    }
    lightRestorer->set_enabled(true);
    // The HUD is optional: the restorer is already enabled when this yields null.
    if (UIBinding* ui = GameManager::current_hud("ElectricStation")) {
        if (ui->interactButton) ui->interactButton->set_active(false);
        if (ui->lightRestoreButton) ui->lightRestoreButton->set_active(true);
    }
    if (hudNav) hudNav->set_active(false);
}

} // namespace game
