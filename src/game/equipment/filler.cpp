/*
 * Counts a delivery up on the filling panel and the fuel gauge, then closes it. Fill sets the
 * start and end of the count from the stock and the chosen deal, startFilling steps through it by
 * restarting itself, and finish reports to the level and hands over to the station's Filled. The
 * saved stock is only read here.
 */
#include "game/equipment/filler.h"

#include <string>

#include "engine/log.h"
#include "game/core/number_text.h"
#include "game/core/save_manager.h"
#include "game/equipment/fuel_supply_context.h"
#include "game/equipment/gas_station.h"
#include "game/gameplay/mission_define.h"
#include "game/hud/fuel_store.h"

namespace game {

using namespace delivery;

void Filler::Fill() {
    // A second count would end the same delivery twice (and add its fuel twice).
    if (m_counting) {
        eng::log::info("Filler: the storage is already being filled");
        return;
    }
    CalculateTotalFill();
    fillerText->game_object().set_active(true);
    value = SaveManager::Instance().Gas();
    m_counting = true;
    if (fillingSound) fillingSound->set_enabled(true);
    start_routine(startFilling());
}

// Without a selected deal the end equals the stock, so the count finishes after one wait without a
// step.
void Filler::CalculateTotalFill() {
    const float stock = SaveManager::Instance().Gas();
    fillerText->text = float_text(stock);
    const FuelDeal* deal = fuelStore->selected_deal();
    if (!deal) eng::log::error("Filler: the fuel store has no deal " + std::to_string(fuelStore->deal));
    totalFill = stock + (deal ? deal->amount : 0.f);
}

// Each run waits, adds one litre and starts the next run. A stock of 50 and a deal of 20.5 end at
// 70.5: the count goes 51, 52 and on to 71, because 70 is still below the end, and one more wait
// leads to finish.
eng::Routine Filler::startFilling() {
    co_await eng::wait_seconds(waitTime);
    if (value < totalFill) {
        value += 1.f;
        fillerText->text = float_text(value);
        // The gauge follows the count, so panel and gauge never disagree; the
        // stock itself is stored once, when the delivery ends.
        if (GameManager* gm = GameManager::instance.get(); gm && gm->userInterface)
            gm->userInterface->UpdateFuel(value);
        start_routine(startFilling());
        co_return;
    }
    finish();
}

void Filler::finish() {
    m_counting = false;
    if (fillingSound) fillingSound->set_enabled(false);
    mission_Define* mission = get_component<mission_Define>();
    bool flagged = false;
    if (mission) {
        const int level = progress_level();
        const auto& flags = mission->missionchecker;
        // The level number itself is the index. Outside the list the flag stays false: the level
        // is not told, but the delivery still ends below.
        if (level >= 0 && level < static_cast<int>(flags.size()))
            flagged = flags[static_cast<size_t>(level)];
        else
            eng::log::error("Filler: no mission flag at index " + std::to_string(level));
        eng::log::info(std::to_string(level) + "------------" + (flagged ? "True" : "False"));
    }
    fillerText->game_object().set_active(false);
    if (flagged) current_level().UpdateData();
    gasStation->Filled();
}

} // namespace game
