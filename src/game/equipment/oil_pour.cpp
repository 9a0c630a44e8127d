/*
 * Runs a timed pour: Interact() starts it, update() advances the clock each frame, and share()
 * turns the elapsed time into the fraction behind the HUD text and the can's tilt. The state goes
 * from idle to pouring to poured and never back, so the step is reported once.
 */
#include "game/equipment/oil_pour.h"

#include <algorithm>

#include "engine/world.h"
#include "game/equipment/level_reports.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"

namespace game {
namespace {
void say(const std::string& text) {
    if (UIBinding* ui = GameManager::instance ? GameManager::instance->userInterface.get() : nullptr)
        ui->ShowMessageWithText(text);
}
} // namespace

float OilPour::share() const {
    if (m_poured) return 1.f;
    // A duration of zero gives 0 rather than a division by zero, and the first update() then ends
    // the pour.
    return seconds > 0.f ? std::clamp(m_elapsed / seconds, 0.f, 1.f) : 0.f;
}

void OilPour::on_enable() {
    if (marker) marker->set_active(!m_poured);
    if (!m_poured && !prompt.empty()) say(prompt);
}

void OilPour::Interact() {
    if (m_pouring || m_poured) return;
    m_pouring = true;
    m_elapsed = 0.f;
    if (marker) marker->set_active(false);
    if (progress) progress->game_object().set_active(true);
    if (sound) {
        sound->set_loop(true);
        sound->play();
    }
}

void OilPour::update() {
    if (!m_pouring) return;
    m_elapsed += eng::time().delta_time;
    const float s = share();
    if (progress) progress->text = "Pouring oil " + std::to_string(static_cast<int>(s * 100.f)) + " %";
    // The tilt is done in a quarter of the pour: with `seconds` at 3, the can reaches -100 degrees
    // after 0.75 seconds and stays there.
    if (can) can->transform.set_local_euler_angles({0.f, 0.f, -100.f * std::min(s * 4.f, 1.f)});
    if (m_elapsed < seconds) return;
    m_pouring = false;
    m_poured = true;
    if (progress) progress->game_object().set_active(false);
    if (sound) sound->stop();
    if (can) can->set_active(false);
    say("The oil is in.");
    report_update_data();
    game_object().set_active(false); // out of the way of the pump next to it
}

} // namespace game
