/*
 * Runs a chain of timed routines that switches on pooled characters round by round, and counts the
 * missions of a level. Spawn_Pass() starts the chain and Spawner() restarts itself until count
 * reaches totalSpawn. UpdateDataOfComingCustomer() either opens the wait for the next mission or,
 * once the missions are used up, may complete the level.
 */
#include "game/actors/pasenger_spawner.h"

#include "game/actors/humanoid_ai.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"

namespace game {

void pasenger_Spawner::awake() {
    if (!Instance) Instance = this;
}

void pasenger_Spawner::start() {
    count = 0;
    humanArrayCount = 0;
}

void pasenger_Spawner::Spawn_Pass() {
    start_routine(Spawner(3.5f));
}

eng::Routine pasenger_Spawner::Spawner(float Duration) {
    co_await eng::wait_seconds(Duration);
    // With totalSpawn 3 the rounds at count 0, 1 and 2 go on and the fourth ends the chain; an
    // empty pool slot still uses up a round.
    if (!(totalSpawn > static_cast<float>(count))) co_return;
    const int pool = static_cast<int>(humanoidAI.size());
    if (humanArrayCount < pool) {
        if (HumanoidAI* ai = humanoidAI[static_cast<size_t>(humanArrayCount)].get())
            ai->game_object().set_active(true);
        humanArrayCount += 1;
    } else {
        humanArrayCount = 0;
        if (pool > 0 && humanoidAI[0]) humanoidAI[0]->game_object().set_active(true);
    }
    // The new round waits before it reads count, so the increment below comes in time.
    start_routine(Spawner(3.5f));
    count += 1;
}

void pasenger_Spawner::Update_All_Ais_Positions(HumanoidAI* ai) {
    // A copy: a queue step may change nothing in the pool, but listeners may.
    const std::vector<eng::Ref<HumanoidAI>> pool = humanoidAI;
    for (const eng::Ref<HumanoidAI>& member : pool)
        if (member && member.get() != ai) member->Update_Position();
}

void pasenger_Spawner::Current_Ai(HumanoidAI* ai) {
    CurrentAi = ai;
}

void pasenger_Spawner::UpdateDataOfComingCustomer() {
    if (!IsCustomers) return;
    if (missionCounter < totalMissions) {
        missionCounter += 1;
        start_routine(waitCall());
        return;
    }
    // Both flags are read from the first spawner, whichever spawner gets this call. With
    // totalMissions 2 it is the third call that comes here.
    pasenger_Spawner* shared = Instance.get();
    if (shared && shared->HaveCustomer && shared->havePlayedLevel) {
        if (UIBinding* ui = GameManager::current_hud("pasenger_Spawner.UpdateDataOfComingCustomer"))
            ui->complete_level();
    }
}

eng::Routine pasenger_Spawner::waitCall() {
    if (joyStick) joyStick->set_active(false);
    co_await eng::wait_seconds(18.f);
    ActiveHuds();
    if (joyStick) joyStick->set_active(true);
}

void pasenger_Spawner::ActiveHuds() {
    for (const eng::Ref<eng::GameObject>& nav : allHudNavs)
        if (nav) nav->set_active(true);
}

eng::Routine pasenger_Spawner::Disable_Customers() {
    co_await eng::wait_seconds(2.5f);
    if (CurrentAi) CurrentAi->game_object().set_active(false);
}

} // namespace game
