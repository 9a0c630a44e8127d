/*
 * Moves the night level along a chain of flags: stage_listener answers each OK press by whichever
 * of Primary_Objective, Secondary_Objective and Advice_Objective is set, and the enable_ methods
 * set them and show their texts. Beside that chain runs the missing-product request, answered by
 * refuse or rewarded. The two meet in pasenger_Spawner, whose havePlayedLevel and HaveCustomer
 * must both be true before GameCompleted is called, so the side that finishes last ends the level.
 * progress_text reads the same flags to word the next step.
 */
#include "game/levels/level_11_night_shift.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/actors/car_spawner.h"
#include "game/actors/customer.h"
#include "game/actors/humanoid_ai.h"
#include "game/actors/owner_worker.h"
#include "game/actors/pasenger_spawner.h"
#include "game/equipment/filler.h"
#include "game/equipment/weight_machine.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/objective_tracker.h"
#include "game/hud/ui_binding.h"
#include "game/levels/scenario_steps.h"
#include "game/services/ads_handler.h"

namespace game {
namespace {

UIBinding* hud() {
    return GameManager::current_hud("Level_13");
}

void close_objective() {
    if (UIBinding* ui = hud()) ui->objectivesPopUp->set_active(false);
}

// Both parts of the level done: played through to the owner's scene, and a
// customer's missing product dealt with.
bool both_parts_done() {
    // Without a spawner neither part can be recorded, so the level counts as unfinished.
    pasenger_Spawner* s = pasenger_Spawner::Instance.get();
    return s && s->HaveCustomer && s->havePlayedLevel;
}

} // namespace

void Level_13::awake() {
    if (!Instance) Instance = this;
    eng::Ref<Level_13> self = this;
    // This hook is shared, so the latest level to wake owns it, while Instance stays with the
    // first. The callbacks test their Ref before use and do nothing once it is empty.
    Owner::adviceObjective = [self] {
        if (self) self->enable_Advice_Objective();
    };
    if (ok)
        ok->on_click.add_listener([self] {
            if (self) self->stage_listener();
        });
}

void Level_13::on_enable() {
    eng::world().service<eng::Sky>().set(skyBoxNight);
    // stage_listener turns the controls on again when the primary objective is confirmed.
    scenario::set_controls(false);
    if (startCutscene) startCutscene->set_active(true);
}

void Level_13::on_disable() {
    // The sky belongs to the world, not to this level, so the night would stay on without this.
    eng::world().service<eng::Sky>().set(daySkybox);
}

void Level_13::start() {
    if (playerPosition) scenario::place_player(*playerPosition, false);
}

void Level_13::stage_listener() {
    if (Primary_Objective) {
        // Set before any car has left, so that the next OK press reaches the second branch.
        // Primary_Objective is tested first and has to be cleared below for that to happen.
        Secondary_Objective = true;
        close_objective();
        scenario::set_controls(true);
        ActivePoint();
        SpawnCars();
        Primary_Objective = false;
        if (CustomerSpawner) CustomerSpawner->set_active(true);
    } else if (Secondary_Objective) {
        if (CarSpawner* cars = CarSpawner::Instance.get()) cars->game_object().set_active(false);
        if (Worker_Isult_Shot) Worker_Isult_Shot->set_active(true);
        close_objective();
        // Counts as played from the start of the owner's scene: from here on a refusal alone can
        // complete the level, even before the advice is confirmed.
        if (pasenger_Spawner* s = pasenger_Spawner::Instance.get()) s->havePlayedLevel = true;
        m_ownerCame = true;
    } else if (Advice_Objective) {
        // Goes through the game manager's current level; when that is this one, UpdateData below
        // takes the confirmation.
        if (GameManager* gm = GameManager::instance.get(); gm && gm->currentLevel)
            gm->currentLevel->UpdateData();
    }
    // Every OK press gets here, but the two buttons are wired only once. A second listener would
    // run refuse or get_product twice per click.
    if (!m_missingProductListeners) {
        m_missingProductListeners = true;
        eng::Ref<Level_13> self = this;
        if (Refuse)
            Refuse->on_click.add_listener([self] {
                if (self) self->refuse();
            });
        if (Get_Product)
            Get_Product->on_click.add_listener([self] {
                if (self) self->get_product();
            });
    }
}

void Level_13::enable_Primary_Objective() {
    Primary_Objective = true;
    scenario::show_objective(PrimaryObjective);
}

void Level_13::enable_Secondary_Objective() {
    Secondary_Objective = true;
    // Secondary_Objective is already true from the first OK press, so progress_text needs this
    // separate flag to know that the car is gone.
    m_carGone = true;
    scenario::show_objective(SecondaryObjective);
}

void Level_13::enable_Advice_Objective() {
    Advice_Objective = true;
    scenario::show_objective(AdviceObjective);
    // stage_listener tests this flag before Advice_Objective; left set, the OK press for the
    // advice would start the owner's scene again.
    Secondary_Objective = false;
}

void Level_13::UpdateData() {
    // Clearing the flag makes a repeated call do nothing, so the advice is confirmed once per
    // showing.
    if (!Advice_Objective) return;
    Advice_Objective = false;
    m_adviceConfirmed = true;
    if (Worker_Isult_Shot) Worker_Isult_Shot->set_active(false);
    scenario::set_controls(true);
    close_objective();
    // With the customer's request still open nothing completes here; refuse or rewarded does it
    // later.
    if (both_parts_done())
        if (UIBinding* ui = hud()) ui->GameCompleted();
}

void Level_13::refuse() {
    UIBinding* ui = hud();
    if (ui && ui->AdWatch_ObjectivePopUp) ui->AdWatch_ObjectivePopUp->set_active(false);
    if (HumanoidAI* customer = HumanoidAI::Instance.get())
        if (pasenger_Spawner* spawner = customer->spawner()) spawner->Update_All_Ais_Positions(customer);
    if (weightMachine* scale = weightMachine::Instance.get()) scale->removeCash();
    pasenger_Spawner* s = pasenger_Spawner::Instance.get();
    // Has to come before both_parts_done below, which reads it.
    if (s) s->HaveCustomer = true;
    start_routine(DestroyAI());
    if (both_parts_done()) {
        if (ui) ui->GameCompleted();
    } else {
        eng::log::info("Please Serve the Customers to complete level!");
    }
}

void Level_13::get_product() {
    // Showing the product does not settle the request yet: HaveCustomer is set in rewarded, which
    // is handed to the ad as its callback.
    if (MissingProduct_Chocolate) MissingProduct_Chocolate->set_active(true);
    AdsHandler* ads = AdsHandler::instance.get();
    if (!ads) return;
    eng::Ref<Level_13> self = this;
    ads->ShowRewardedAds([self] {
        if (self) self->rewarded();
    });
}

void Level_13::rewarded() {
    if (UIBinding* ui = hud(); ui && ui->AdWatch_ObjectivePopUp)
        ui->AdWatch_ObjectivePopUp->set_active(false);
    if (MissingProduct_Chocolate) MissingProduct_Chocolate->set_active(true);
    if (pasenger_Spawner* s = pasenger_Spawner::Instance.get()) s->HaveCustomer = true;
    start_routine(DestroyAI());
    // Say what happened to the bar before anything else comes.
    if (UIBinding* ui = hud()) ui->ShowMessageToRead(kHandoverMessage);
    // The product fetched after the owner's advice was confirmed: nothing else
    // would end the level any more.
    if (m_adviceConfirmed && both_parts_done()) start_routine(complete_after_handover());
}

eng::Routine Level_13::complete_after_handover() {
    // Long enough to read the message before the result's pause begins.
    co_await eng::wait_seconds(3.f);
    if (UIBinding* ui = hud()) ui->GameCompleted();
}

eng::Routine Level_13::DestroyAI() {
    // Leaves the customers 15 seconds before the whole pool is switched off, not just the one who
    // asked.
    co_await eng::wait_seconds(15.f);
    if (pasenger_Spawner* s = pasenger_Spawner::Instance.get()) {
        // The loop walks a copy, so it stays valid even if switching a customer off changes the
        // spawner's own list.
        const std::vector<eng::Ref<HumanoidAI>> pool = s->humanoidAI;
        for (const eng::Ref<HumanoidAI>& ai : pool)
            if (ai) ai->game_object().set_active(false);
    }
}

int Level_13::customers_served() const {
    const pasenger_Spawner* s = pasenger_Spawner::Instance.get();
    if (!s) return 0;
    // The customer asking for the missing product counts once the request is
    // answered; the others once they walk out served.
    int served = s->HaveCustomer ? 1 : 0;
    for (const eng::Ref<HumanoidAI>& ai : s->humanoidAI) {
        if (!ai || !ai->returner) continue;
        // A customer whose canvas carries a CustomerRequirment is left out here, because
        // HaveCustomer above already stands for that one; counting both would give two for one
        // person.
        const bool missing = ai->canvas && ai->canvas->get_component<CustomerRequirment>();
        if (!missing) ++served;
    }
    // Capped by the pool size and never falling. With five customers, an answered request and two
    // others walked out give 3; if those two later drop out of the pool's count, the sum is 1 but
    // 3 is still returned.
    m_servedSeen = std::max(m_servedSeen, std::min(served, static_cast<int>(s->humanoidAI.size())));
    return m_servedSeen;
}

std::string Level_13::progress_text() const {
    const pasenger_Spawner* s = pasenger_Spawner::Instance.get();
    // Nothing before the first objective is confirmed (the car is sent then).
    if (!s || (!Secondary_Objective && !Advice_Objective && !m_adviceConfirmed)) return "";
    const int total = static_cast<int>(s->humanoidAI.size());
    // Taken before the early returns below, so the highest count is remembered even while another
    // text is shown.
    const int served = customers_served();
    if (Advice_Objective) return "Read the owner's advice, then press OK";
    if (m_ownerCame && !m_adviceConfirmed && ownerSpeaking)
        return "The owner is at the shop door: hear what he says";
    // The order of these tests picks the text: the owner's steps come before the customers, so a
    // waiting crowd does not hide them.
    if (m_carGone && !m_ownerCame) return "The owner has come to the shop door: press OK to meet him";
    const ObjectiveTracker* tracker = eng::world().find_object_of_type<ObjectiveTracker>();
    const bool asking = tracker && tracker->request && !tracker->request().empty();
    // With two of five served this is "2/5". While the car waits, the count is shown only if the
    // tracker reports a request; once it has gone, it is shown until all are served.
    const std::string count = std::to_string(served) + "/" + std::to_string(total);
    const std::string serve = "Serve the customers at the counter: " + count;
    // While the car waits it stays the first step, a customer asking or not:
    // players read a tracker that dropped it as the car being done.
    if (!m_carGone)
        return served < total && asking
                   ? "Refuel the car at pump 1, then serve the customers at the counter: " + count
                   : "Refuel the car at pump 1";
    if (served < total) return serve;
    // Reached only with everyone served and the advice still to come, when there is nothing left
    // for the player to do but wait.
    if (m_ownerCame && !m_adviceConfirmed) return "The owner has more to say: wait by the shop door";
    return "";
}

void Level_13::SpawnCars() {
    if (fuelLiter.empty() || !carSpawner) {
        eng::log::error("Level_13: no fuel demands or car spawner authored on '" + game_object().name + "'");
        return;
    }
    // The empty list was turned away above, as it has no index to draw.
    const int index = eng::rnd::range(0, static_cast<int>(fuelLiter.size()));
    carSpawner->Spawn(fuelLiter[static_cast<size_t>(index)]);
}

void Level_13::ActivePoint() {
    if (pointHud) pointHud->set_active(true);
}

void Level_13::ActiveMainCamera(bool value) {
    // The shared step also closes the market, for either value; without a camera neither happens.
    if (refuelingCamera) scenario::refuelling_camera(*refuelingCamera, value);
}

// The night shift has no on-screen guidance to advance: the end of the
// conversation and the office computer ask for it and get nothing.
void Level_13::UiAnims() {}

void Level_13::DeactiveControl(bool value) {
    // Passed on unchanged: true switches the controls on, false off.
    scenario::set_controls(value);
}

void Level_13::TimeControOff(bool value) {
    start_routine(waitControl(value));
}

// Sets the controls as DeactiveControl does, but 0.3 seconds later, so a change made in the
// meantime is overwritten.
eng::Routine Level_13::waitControl(bool value) {
    eng::log::info(value ? "True" : "False");
    co_await eng::wait_seconds(0.3f);
    scenario::set_controls(value);
}

void Level_13::StartFilling() {
    if (!filler) {
        eng::log::error("Level_13: no storage refill counter in this level");
        return;
    }
    filler->Fill();
}

} // namespace game
