/*
 * Drains a bar step by step through a routine that waits, lowers the fill and starts itself again,
 * failing the level when a wait ends with the bar already empty.
 */
#include "game/gameplay/timer.h"

#include "engine/log.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"

namespace game {

void Timer::on_enable() {
    start_routine(timerstart());
}

void Timer::start() {
    timeToWait = 3.f;
}

eng::Routine Timer::timerstart() {
    co_await eng::wait_seconds(timeToWait);
    if (!imageFiller) {
        eng::log::error("Timer on '" + game_object().name + "': no bar image to count down; the timer stops");
        co_return;
    }
    if (imageFiller->fill_amount() > 0) {
        imageFiller->set_fill_amount(imageFiller->fill_amount() - 0.03f);
        // This routine ends right after starting its successor, so the chain never doubles.
        start_routine(timerstart());
    } else if (UIBinding* ui = GameManager::current_hud("Timer")) {
        ui->LevelFialed("A customer waited too long.");
    }
}

} // namespace game
