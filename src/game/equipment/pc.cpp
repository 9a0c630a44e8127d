#include "game/equipment/pc.h"

#include <string>

#include "engine/log.h"
#include "game/equipment/fuel_supply_context.h"
#include "game/gameplay/mission_define.h"

namespace game {

using namespace delivery;

void PC::OnFocus() {
    if (outline) outline->set_enabled(true);
}

void PC::OnUnFocus() {
    if (outline) outline->set_enabled(false);
}

void PC::Interact() {
    hud().OpenMarket();
    eng::log::info(std::to_string(progress_level()) + " Oil Change Level");
    // The marker stays until a deal is bought (FuelStore): closing the market
    // without one leaves the way back to it shown.
    if (!story_mode()) {
        mission_Define* mission = get_component<mission_Define>();
        if (mission && mission->missionchecker.size() > 8 && mission->missionchecker[8] &&
            playing_level_rules().computer_guides)
            current_level().UiAnims();
    }
    set_active(HandArrow, false);
}

} // namespace game
