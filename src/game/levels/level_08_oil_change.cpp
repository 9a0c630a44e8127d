/*
 * Moves the player through a chain of steps held in one index, missionCount. Each UpdateData
 * advances it and opens that step's object, trail and text; opening step 3 also starts the wait
 * for customers. The missing-product pop-up then ends the level: refuse does so directly,
 * get_product by way of the advertisement's callback, rewarded. Both endings set the two flags on
 * the shared passenger spawner before requesting completion. The remaining public methods are
 * small actions on controls, cash, fuel and the market that do not touch the chain.
 */
#include "game/levels/level_08_oil_change.h"

#include "engine/log.h"
#include "engine/tween/tween_animation.h"
#include "engine/world.h"
#include "game/actors/humanoid_ai.h"
#include "game/actors/pasenger_spawner.h"
#include "game/core/save_manager.h"
#include "game/equipment/pc.h"
#include "game/equipment/weight_machine.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"
#include "game/levels/scenario_steps.h"
#include "game/services/ads_handler.h"

namespace game {
namespace {
// Needs a GameManager with its interface set. HideFuelPointer tests both first; the click
// handlers, CloseMarket and Remove_Cash rely on them being there.
UIBinding& hud() {
    return *GameManager::instance->userInterface;
}
// Gives nullptr for an index out of range and for an empty entry alike, so one test at the caller
// covers both.
eng::GameObject* entry(const std::vector<eng::Ref<eng::GameObject>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}
} // namespace

void OilChange::awake() {
    if (!Instance) Instance = this;
}

void OilChange::start() {
    // The level's customers are the shared passenger spawner from the start,
    // though they come only later: the refuelling step marks the level played
    // on them (Refueling), long before their spawner is first switched on.
    if (CustomerSpawner)
        if (auto* customers = CustomerSpawner->get_component<pasenger_Spawner>())
            pasenger_Spawner::Instance = customers;
    // Opens the starting step's object but shows no text from here: texts begin with step 1, so
    // step 0 has none in the list.
    if (eng::GameObject* first = entry(objects, missionCount)) first->set_active(true);
    // Nothing in this class makes these buttons clickable again.
    for (const eng::Ref<eng::ui::Button>& b : disAblebuttons)
        if (b) b->interactable = false;
    scenario::set_controls(false);
    eng::Ref<OilChange> self = this;
    if (ok)
        ok->on_click.add_listener([] {
            hud().objectivesPopUp->set_active(false);
            scenario::set_controls(true);
        });
    if (Refuse) Refuse->on_click.add_listener([self] { self->refuse(); });
    if (Get_Product) Get_Product->on_click.add_listener([self] { self->get_product(); });
    if (ShopHand) ShopHand->set_active(true);
    // The hands form a relay: the shop button swaps its hand for the oil hand, and the oil button
    // hides that one.
    if (Btn_ShopHand)
        Btn_ShopHand->on_click.add_listener([self] {
            if (self->ShopHand) self->ShopHand->set_active(false);
            if (self->OilHand) self->OilHand->set_active(true);
        });
    if (Btn_OilHand)
        Btn_OilHand->on_click.add_listener([self] {
            if (self->OilHand) self->OilHand->set_active(false);
        });
    if (MarketHand) MarketHand->set_active(true);
    start_routine(HideFuelPointer());
}

eng::Routine OilChange::HideFuelPointer() {
    // The market's own pointer at the Fuel tab (shown on the HUD's start)
    // would lead away from this level's Goods task.
    co_await eng::next_frame();
    if (GameManager::instance && GameManager::instance->userInterface)
        if (eng::GameObject* fuel = hud().handPointTut.get()) fuel->set_active(false);
}

void OilChange::enable_Objective() {
    // Step 1 shows entry 0. At step 0 the index is -1 and nothing is shown.
    const int i = missionCount - 1;
    if (i < 0 || i >= static_cast<int>(objectives.size())) return;
    const std::string& text = objectives[static_cast<size_t>(i)];
    if (!text.empty()) scenario::show_objective(text);
}

std::string OilChange::progress_text() const {
    // Counts from one for the player. missionCount stops at totalMission, so with totalMission 3
    // the text stays at "Step 4/4" after the last report.
    return "Step " + std::to_string(missionCount + 1) + "/" + std::to_string(totalMission + 1);
}

void OilChange::UpdateData() {
    // While this flag is off, reports are dropped and the chain stands still.
    if (!fuelTanker) return;
    if (missionCount < totalMission) {
        // Leaving the computer's step: its marker has done its job (shown on,
        // it would lead back to the office for the rest of the level).
        if (missionCount == 0)
            if (eng::GameObject* pc = entry(objects, 0))
                if (PC* computer = pc->get_component<PC>())
                    if (computer->hudNavigation) computer->hudNavigation->set_active(false);
        // Raised before the calls below, which all read the new step. With totalMission 3, three
        // reports open steps 1 to 3 and the fourth reaches the completion check.
        missionCount += 1;
        enable_Objective();
        if (eng::GameObject* step = entry(objects, missionCount)) step->set_active(true);
        // Clearing every trail first leaves at most one showing, and none if the new step has no
        // trail. Objects of earlier steps are not switched off here.
        for (const eng::Ref<eng::GameObject>& trail : footPrints)
            if (trail) trail->set_active(false);
        if (eng::GameObject* trail = entry(footPrints, missionCount)) trail->set_active(true);
        // The count passes 3 once at most, so the wait starts once; a chain with totalMission
        // below 3 does not start it here.
        if (missionCount == 3) start_routine(ShowCustormer());
        return;
    }
    pasenger_Spawner* s = pasenger_Spawner::Instance.get();
    // Without both flags the last report changes nothing, and completion is left to the pop-up's
    // answer.
    if (s && s->HaveCustomer && s->havePlayedLevel) scenario::request_completion();
}

eng::Routine OilChange::ShowCustormer() {
    co_await eng::wait_seconds(20.f);
    if (CustomerSpawner) CustomerSpawner->set_active(true);
    if (shopMarker) shopMarker->set_active(false);
}

// Pauses all the button animations, then plays the next in line. With two buttons the first call
// plays 0, the second plays 1, and a third leaves both paused. An empty entry still uses up a
// turn.
void OilChange::UiAnims() {
    for (const eng::Ref<eng::ui::Button>& b : anims)
        if (b)
            if (auto* a = b->game_object().get_component<eng::tween::TweenAnimation>()) a->pause();
    if (animsCount >= 0 && animsCount < static_cast<int>(anims.size())) {
        if (eng::ui::Button* b = anims[static_cast<size_t>(animsCount)].get())
            if (auto* a = b->game_object().get_component<eng::tween::TweenAnimation>()) a->play();
        animsCount += 1;
    }
}

void OilChange::refuse() {
    if (hud().AdWatch_ObjectivePopUp) hud().AdWatch_ObjectivePopUp->set_active(false);
    if (HumanoidAI* customer = HumanoidAI::Instance.get())
        if (pasenger_Spawner* spawner = customer->spawner()) spawner->Update_All_Ais_Positions(customer);
    if (weightMachine* scale = weightMachine::Instance.get()) scale->removeCash();
    // Both flags are set here, so refusing finishes the level whatever step the chain has reached.
    if (pasenger_Spawner* s = pasenger_Spawner::Instance.get()) {
        s->HaveCustomer = true;
        s->havePlayedLevel = true;
    }
    start_routine(DestroyAI());
    scenario::request_completion();
}

void OilChange::get_product() {
    if (MissingProduct_Chocolate) MissingProduct_Chocolate->set_active(true);
    AdsHandler* ads = AdsHandler::instance.get();
    // Without an ads handler the pop-up stays open, and refusing is still possible.
    if (!ads) return;
    eng::Ref<OilChange> self = this;
    ads->ShowRewardedAds([self] {
        // Tested when the reward arrives, since the level may have gone while the advertisement
        // ran.
        if (self) self->rewarded();
    });
}

void OilChange::rewarded() {
    if (hud().AdWatch_ObjectivePopUp) hud().AdWatch_ObjectivePopUp->set_active(false);
    // The advertisement settles the sale: the bar goes to the customer, who pays for it.
    if (MissingProduct_Chocolate) MissingProduct_Chocolate->set_active(false);
    // Paid straight to the game manager; unlike refuse, this path does not touch the scale.
    if (GameManager* gm = GameManager::instance.get()) gm->AddCash(kChocolatePrice, 0);
    if (pasenger_Spawner* s = pasenger_Spawner::Instance.get()) {
        s->HaveCustomer = true;
        s->havePlayedLevel = true;
    }
    start_routine(DestroyAI());
    scenario::request_completion();
    eng::log::info("Get Reward");
}

// The wait begins in the same call that requests completion, so the customers stay visible for a
// while after it. The copied list keeps the loop valid if the pool changes.
eng::Routine OilChange::DestroyAI() {
    co_await eng::wait_seconds(15.f);
    if (pasenger_Spawner* s = pasenger_Spawner::Instance.get()) {
        const std::vector<eng::Ref<HumanoidAI>> pool = s->humanoidAI;
        for (const eng::Ref<HumanoidAI>& ai : pool)
            if (ai) ai->game_object().set_active(false);
    }
}

void OilChange::Controls(bool value) {
    scenario::set_controls(value);
}

void OilChange::TimeControOff(bool value) {
    // The value is passed on as given, so true turns the controls on after the second. A later
    // call does not cancel an earlier one.
    start_routine(waitControl(value));
}

eng::Routine OilChange::waitControl(bool value) {
    co_await eng::wait_seconds(1.f);
    scenario::set_controls(value);
}

void OilChange::Disable_Pc_Collider() {
    if (pccollider) pccollider->set_enabled(false);
}

void OilChange::CloseMarket() {
    hud().CloseMarket();
}

void OilChange::Price_Reduce() {
    if (GameManager* gm = GameManager::instance.get()) gm->RemoveCash(50);
}

void OilChange::Remove_Cash() {
    // The HUD gets the same 50 that is taken below; change the two together. Price_Reduce takes
    // the cash without telling the HUD.
    hud().Loss_Cash(50, 0);
    if (GameManager* gm = GameManager::instance.get()) gm->RemoveCash(50);
}

void OilChange::Add_More_Fuel() {
    // Asks for 35 more, not for a fill up to 35: at 10 it calls AddGas(35), at exactly 35 it does
    // nothing.
    if (SaveManager::Instance().Gas() < 35.f) SaveManager::Instance().AddGas(35.f);
}

void OilChange::CustomerServing_Objective() {
    // Always entry 1, the text of step 2, whatever missionCount is.
    if (objectives.size() > 1) scenario::show_objective(objectives[1]);
}

} // namespace game
