/*
 * Links a queue point to the character on it: Reached stores the arriving character in npc before
 * firing onReached, so listeners such as StopNPC act on that character, and they do nothing while
 * npc is empty.
 */
#include "game/actors/ai_destination.h"

#include "engine/log.h"
#include "game/actors/humanoid_ai.h"

namespace game {

void AIDestination::Reached(HumanoidAI* ai) {
    if (!ai) return;
    eng::log::info(ai->game_object().name + " has reached " + game_object().name);
    npc = ai;
    onReached.invoke();
}

void AIDestination::MoveNPCTowardDestination(AIDestination* destination) {
    if (!npc) return;
    npc->SetDestination(destination);
    npc->Move();
}

void AIDestination::Deactive_Ai() {
    if (npc) npc->game_object().set_active(false);
}

void AIDestination::Update_Positions() {
    if (npc) npc->Update_Position();
}

void AIDestination::StopNPC() {
    if (npc) npc->Stop();
}

void finalDestination::Return_Reach(HumanoidAI* ai) {
    if (ai) ai->game_object().set_active(false);
}

} // namespace game
