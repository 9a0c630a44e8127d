#include "game/gameplay/timer.h"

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
    if (imageFiller->fill_amount() > 0) {
        imageFiller->set_fill_amount(imageFiller->fill_amount() - 0.03f);
        start_routine(timerstart());
    } else {
        GameManager::instance->userInterface->LevelFialed();
    }
}

} // namespace game
