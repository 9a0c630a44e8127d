/*
 * Counts a level's time down once enabled, rewriting the clock text every frame, and fails the
 * level through the HUD when time is up and holdAtZero does not object.
 */
#include "game/gameplay/time_script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/world.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"

namespace game {
namespace {
// At least two digits, like the "00" format (a minus sign comes first).
std::string two_digits(long long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, v < 0 ? "-%02lld" : "%02lld", v < 0 ? -v : v);
    return buf;
}
long long whole(double v) {
    // Converting a non-finite or oversized double to an integer is undefined, hence the zero here
    // and the clamp below.
    if (!std::isfinite(v)) return 0;
    return static_cast<long long>(std::clamp(std::floor(v), -1e15, 1e15));
}
} // namespace

void TimeScript::on_enable() {
    timeZero = false;
    if (TimeUi) TimeUi->set_active(true);
    timerIsRunning = true;
}

void TimeScript::update() {
    if (!timerIsRunning) return;
    if (timeRemaining > 0) {
        timeRemaining -= eng::time().delta_time;
        // The frame that crosses zero only redraws; failure is decided on the next update.
        DisplayTime(timeRemaining);
    } else {
        timeRemaining = 0;
        if (holdAtZero && holdAtZero()) return;
        timerIsRunning = false;
        if (UIBinding* ui = GameManager::current_hud("TimeScript")) ui->LevelFialed("The clock ran out.");
    }
}

std::string TimeScript::clock_text(float timeToDisplay) {
    // With 64.5 seconds left, t is 65.5, which gives 1 minute and 5 seconds, shown as "01:05".
    double t = static_cast<double>(timeToDisplay) + 1.0; // show the running second
    long long minutes = whole(t / 60.0);
    long long seconds = whole(std::fmod(t, 60.0));
    return two_digits(minutes) + ":" + two_digits(seconds);
}

void TimeScript::DisplayTime(float timeToDisplay) {
    if (timeText) timeText->text = clock_text(timeToDisplay);
}

} // namespace game
