/*
 * Serves a queue of passengers whose sales are seen in one place and counted in another. update()
 * notices a product on the scale and marks a sale in progress; UpdateData() later turns that mark
 * into a served passenger and either starts the rest in waitCall() or requests completion.
 * progress_text() joins both stages, so the number does not jump when one gives way to the other.
 * Time matters too: the objective slows the game clock until the OK click restores it.
 */
#include "game/levels/level_05_bus_passengers.h"

#include "game/hud/objective_tracker.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/world.h"
#include "game/actors/car_spawner.h"
#include "game/actors/humanoid_ai.h"
#include "game/actors/pasenger_spawner.h"
#include "game/equipment/filler.h"
#include "game/equipment/weight_machine.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"
#include "game/levels/scenario_steps.h"
#include "game/services/ads_handler.h"

namespace game {
namespace {
UIBinding& hud() {
    return *GameManager::instance->userInterface;
}
} // namespace

void Bus_Pasengers::start() {
    scenario::set_controls(false);
    start_routine(enable_Objective());
    eng::Ref<Bus_Pasengers> self = this;
    if (ok)
        ok->on_click.add_listener([] {
            hud().objectivesPopUp->set_active(false);
            scenario::set_controls(true);
            eng::set_time_scale(1.f);
        });
    if (playerPosition) scenario::place_player(*playerPosition, false);
    if (carSpawner) {
        // Copied before Spawn so that the flag is already in place when the car is sent.
        carSpawner->passengerOut = passengerOut;
        carSpawner->Spawn(30.f);
    }
    if (Refuse) Refuse->on_click.add_listener([self] { self->refuse(); });
    if (Get_Product) Get_Product->on_click.add_listener([self] { self->get_product(); });
}

// OK stays hidden for the two seconds before the slow-down. A click during that wait would set the
// time scale to 1 and close the pop-up, and this routine would then slow the game with no pop-up
// left to undo it.
eng::Routine Bus_Pasengers::enable_Objective() {
    if (ok) ok->game_object().set_active(false);
    if (missionCounter >= 0 && missionCounter < static_cast<int>(objectives.size()) &&
        !objectives[static_cast<size_t>(missionCounter)].empty()) {
        scenario::show_objective("");
        scenario::show_objective(objectives[static_cast<size_t>(missionCounter)]);
    }
    co_await eng::wait_seconds(2.f);
    if (ok) ok->game_object().set_active(true);
    eng::set_time_scale(kObjectivePause);
}

void Bus_Pasengers::update() {
    // A product put on the scale is a sale to the passenger at the head
    // (the shelf hands out only what they ask for): counted from then on,
    // not only once they turn to leave.
    weightMachine* scale = weightMachine::Instance.get();
    // Comparing with the last product seen counts an object once, however many frames it lies
    // there. m_sold is kept when the scale empties, so putting the same object back is not a new
    // sale.
    if (scale && scale->product && scale->product.get() != m_sold.get()) {
        m_sold = scale->product;
        m_selling = true;
    }
}

std::string Bus_Pasengers::progress_text() const {
    // With totalMissions 2 and nobody served, a product on the scale gives 0 + 1, shown as 1/3.
    // The report then clears m_selling and raises m_served to 1, so the text stays at 1/3. The cap
    // keeps it from passing 3/3.
    const int shown = std::min(m_served + (m_selling ? 1 : 0), totalMissions + 1);
    std::string out = "Passengers " + std::to_string(shown) + "/" + std::to_string(totalMissions + 1);
    // The rest after a sale, counted down, so standing still is not taken for a fault.
    const double left = m_restEnds - eng::time().time;
    // One state at a time: a passenger who asks already is what happens now
    // (the tracker adds the request), so the countdown goes.
    const ObjectiveTracker* tracker = eng::world().find_object_of_type<ObjectiveTracker>();
    const bool asking = tracker && tracker->request && !tracker->request().empty();
    // Adding 1 after the cut to whole seconds keeps the countdown from showing 0: 17.4 reads 18
    // and 0.2 reads 1.
    if (left > 0.0 && !asking) out += " - next in " + std::to_string(static_cast<int>(left) + 1) + " s";
    return out;
}

void Bus_Pasengers::UpdateData() {
    // Cleared before the passengers test, so a report that is not counted also ends the sale on
    // display.
    m_selling = false;
    if (!passengers) return;
    m_served = std::min(m_served + 1, totalMissions + 1);
    // With totalMissions 2, the first two reports start a rest and the third completes.
    // missionCounter stops at 2, which is why m_served is kept separately.
    if (missionCounter < totalMissions) {
        missionCounter += 1;
        start_routine(waitCall());
        return;
    }
    scenario::request_completion();
}

eng::Routine Bus_Pasengers::waitCall() {
    constexpr float kRest = 18.f;
    if (joyStick) joyStick->set_active(false);
    // The same kRest sets the displayed end time and the wait itself, so the countdown and the
    // joystick's return stay in step.
    m_restEnds = eng::time().time + kRest;
    hud().ShowMessageWithText("Served! Wait here a moment: the next passenger is coming to the counter.");
    co_await eng::wait_seconds(kRest);
    m_restEnds = 0.0;
    ActiveHuds();
    if (joyStick) joyStick->set_active(true);
}

void Bus_Pasengers::ActiveMainCamera(bool value) {
    if (refuellingCamera) refuellingCamera->set_active(value);
    hud().CloseMarket();
}

void Bus_Pasengers::Controls(bool value) {
    scenario::set_controls(value);
}

void Bus_Pasengers::TimeControOff(bool value) {
    start_routine(waitControl(value));
}

eng::Routine Bus_Pasengers::waitControl(bool value) {
    co_await eng::wait_seconds(1.f);
    scenario::set_controls(value);
}

void Bus_Pasengers::StartFilling() {
    if (filler)
        filler->Fill();
    else
        eng::log::error("Bus_Pasengers: no storage refill counter in this level");
}

void Bus_Pasengers::ActiveHuds() {
    for (const eng::Ref<eng::GameObject>& nav : allHudNavs)
        if (nav) nav->set_active(true);
}

// The queue moves on through the spawner of the current customer, then the scale drops its cash.
// Each object is looked up and tested separately, so a missing one does not stop the other steps.
void Bus_Pasengers::refuse() {
    if (hud().AdWatch_ObjectivePopUp) hud().AdWatch_ObjectivePopUp->set_active(false);
    if (HumanoidAI* customer = HumanoidAI::Instance.get())
        if (pasenger_Spawner* spawner = customer->spawner()) spawner->Update_All_Ais_Positions(customer);
    if (weightMachine* scale = weightMachine::Instance.get()) scale->removeCash();
}

void Bus_Pasengers::get_product() {
    if (MissingProduct_Chips) MissingProduct_Chips->set_active(true);
    if (AdsHandler* ads = AdsHandler::instance.get()) {
        eng::Ref<Bus_Pasengers> self = this;
        // The callback tests its reference first, because the level may be gone by the time it
        // runs.
        ads->ShowRewardedAds([self] {
            if (!self) return;
            if (hud().AdWatch_ObjectivePopUp) hud().AdWatch_ObjectivePopUp->set_active(false);
            if (self->MissingProduct_Chips) self->MissingProduct_Chips->set_active(true);
        });
    }
    eng::log::info("We've fulfill the Customer need!");
}

} // namespace game
