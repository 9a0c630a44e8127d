#include "game/hud/filling_panel.h"

#include "engine/log.h"
#include "game/equipment/gas_station.h"
#include "game/gameplay/counted_refill.h"
#include "game/gameplay/game_manager.h"

namespace game {

bool start_filling(eng::Component& level) {
    if (auto* counted = level.game_object().get_component<CountedRefill>()) {
        counted->StartFilling();
    } else if (GasStation* station = GasStation::instance.get()) {
        // A level without a counted refill of its own (a deal bought at the
        // computer to refill a storage run low): the delivery is poured in
        // at once and the tanker goes on.
        station->Filled();
    } else {
        eng::log::error("FillingPanel: this level has no storage refill");
        return false;
    }
    return true;
}

void FillingPanel::on_enable() {
    if (fillButton) fillButton->game_object().set_active(true);
}

void FillingPanel::Fill() {
    // One counted fill per delivery: the button goes until the panel shows again.
    if (fillButton) fillButton->game_object().set_active(false);
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->currentLevel) {
        eng::log::error("FillingPanel: no level is playing");
        return;
    }
    start_filling(*gm->currentLevel.component());
}

} // namespace game
