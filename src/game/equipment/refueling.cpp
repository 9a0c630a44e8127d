#include "game/equipment/refueling.h"

#include <cstdio>
#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "game/actors/car.h"
#include "game/actors/pasenger_spawner.h"
#include "game/equipment/car_tank.h"
#include "game/equipment/gas_station.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/level_rules.h"
#include "game/gameplay/tutorial_manager.h"
#include "game/hud/ui_binding.h"

namespace game {
namespace {

// The panel's number format: one decimal ("0.0").
std::string one_decimal(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

void set_text(const eng::Ref<eng::ui::Text>& label, float v) {
    if (label) label->text = one_decimal(v);
}

// The accuracy as a player reads it: a score out of 10, known once the fill ends.
std::string accuracy_text(float score, bool known) {
    if (!known) return "- / 10";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f / 10", static_cast<double>(score));
    return buf;
}

} // namespace

void Refueling::Begin() {
    if (resultGO) resultGO->set_active(false);
    // The panel takes the player's attention: what a message asked (step
    // aside, pick up the nozzle) is done, and the panel would cover it.
    if (GameManager* gm = GameManager::instance.get();
        gm && gm->userInterface && gm->userInterface->messageBox)
        gm->userInterface->messageBox->set_active(false);
    interfaceGO->set_active(true);
    requiredFuel = GasStation::in_charge(gasStation)->currentCar->fuelTank->requiredFuel;
    currentFuel = 0.f;
    accuracyScore = 0.f;
    write_labels();
    set_needles(requiredFuel / maxCapacity, 0.f);
    canFill = true;
    filling = false;
    m_slow_seconds = 0.f;
    m_fast_used = false;
    show_fast_hint(false);
    if (TutorialManager* tutorial = TutorialManager::running()) tutorial->TutrialUpdate();
}

void Refueling::show_fast_hint(bool on) {
    if (!titleText || fastHint.empty() || on == m_hint_shown) return;
    m_hint_shown = on;
    if (on) {
        m_title = titleText->text;
        m_title_colour = titleText->color;
        titleText->text = fastHint;
        titleText->color = fastHintColour;
    } else {
        titleText->text = m_title;
        titleText->color = m_title_colour;
    }
}

void Refueling::Fill(bool value) {
    if (value) {
        filling = true;
        return;
    }
    filling = false;
    if (!canFill) return; // nothing live to end
    if (currentFuel + 0.25f >= requiredFuel) {
        accuracyScore = 10.f;
        if (accuracyScoreText) accuracyScoreText->text = accuracy_text(accuracyScore, true);
        canFill = false;
        End();
    } else if (currentFuel + threshold >= requiredFuel) {
        canFill = false;
        End();
    }
    // Otherwise the refuelling stays live and the player presses again.
}

void Refueling::End() {
    eng::log::info("Refuling Gas");
    write_labels();
    set_needles(0.f, 0.f);
    canFill = false;
    filling = false;
    show_fast_hint(false);
    interfaceGO->set_active(false);
    const float pumped = currentFuel;
    GasStation::in_charge(gasStation)->DoneRefilling(static_cast<int>(requiredFuel));
    show_result(pumped);
}

void Refueling::show_result(float litres) {
    if (!resultGO) return;
    // What the car pays into the cash: the litres it asked for at the pump's
    // rate plus the tip (also in the night shift, whose badge shows nothing).
    std::string pay;
    if (GasStation* station = GasStation::in_charge(gasStation))
        pay = "+" + std::to_string(static_cast<int>(requiredFuel) * station->fuelRatePerLitre) + "  (+2 tip)";
    if (resultText)
        resultText->text =
            "Filled " + one_decimal(litres) + " L of " + one_decimal(requiredFuel) + " L\nAccuracy " +
            accuracy_text(accuracyScore, true) + "\nPaid " + pay +
            // Let go short of the mark but within the threshold: the sale
            // stands, and the card says how the score is earned.
            (litres < requiredFuel && accuracyScore < 10.f ? "\nStop within 0.25 L of the mark for 10 / 10"
                                                           : "");
    resultGO->set_active(true);
    start_routine(hide_result_after(resultShowTime, ++m_result_shown));
}

eng::Routine Refueling::hide_result_after(float seconds, uint64_t shown) {
    co_await eng::wait_seconds(seconds);
    // A later refuelling's card stays for its own time.
    if (shown == m_result_shown && resultGO) resultGO->set_active(false);
}

void Refueling::update() {
    if (!canFill) return;
    if (filling) {
        // In the oil change, flowing fuel marks the level's refuelling part done.
        if (playing_level_rules().flowing_fuel_counts_as_refuelling && pasenger_Spawner::Instance)
            pasenger_Spawner::Instance->havePlayedLevel = true;
        currentFuel += speed * speedFactor * eng::time().delta_time;
        set_sound(true);
        if (speedFactor > 1.f)
            m_fast_used = true;
        else
            m_slow_seconds += eng::time().delta_time;
        show_fast_hint(!m_fast_used && m_slow_seconds >= fastHintAfter);
    }
    if (currentFuel >= requiredFuel + threshold) {
        canFill = false;
        set_sound(false);
        End();
        return;
    }
    if (!filling) set_sound(false);
}

void Refueling::late_update() {
    // Without this test the fuel needle would be written again after End has set it to zero.
    if (!canFill) return;
    set_text(currentFuelText, currentFuel);
    if (fuelNeedleAnimator) fuelNeedleAnimator->set_float("progress", currentFuel / maxCapacity);
}

void Refueling::write_labels() {
    set_text(requiredFuelText, requiredFuel);
    set_text(currentFuelText, currentFuel);
    if (accuracyScoreText)
        accuracyScoreText->text = accuracy_text(accuracyScore, !canFill && currentFuel > 0.f);
}

void Refueling::set_needles(float target, float fuel) {
    if (targetNeedleAnimator) targetNeedleAnimator->set_float("progress", target);
    if (fuelNeedleAnimator) fuelNeedleAnimator->set_float("progress", fuel);
}

void Refueling::set_sound(bool on) {
    // Called each frame during a refuelling, so the source is touched only when its state has to
    // change.
    if (fillingSound && fillingSound->enabled() != on) fillingSound->set_enabled(on);
}

} // namespace game
