/*
 * Drives a walking character through the queue and out again. Each frame, update turns and
 * animates it while its agent is enabled, and calls Reached on the target point on arrival.
 * Update_Position then decides the next step from childCounter and the points' fill flags: wait,
 * move up one point, ask at the head, or leave. Move and Stop switch the character between walking
 * agent and standing obstacle, so a stopped character does nothing in update until it is moved
 * again.
 */
#include "game/actors/humanoid_ai.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/actors/ai_destination.h"
#include "game/actors/car.h"
#include "game/actors/pasenger_spawner.h"
#include "game/equipment/bakery_products.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/level_rules.h"

namespace game {
void HumanoidAI::awake() {
    if (!Instance) Instance = this;
    agent = game_object().get_component<eng::NavAgent>();
    animator = game_object().get_component<eng::anim::Animator>();
    obstacle = game_object().get_component<eng::NavObstacle>();
    waitPoint = eng::World::current().find_with_tag("stay");
    car = game_object().get_component_in_parent<Car>();
}

void HumanoidAI::on_enable() {
    target = point(childCounter);
    Move();
    returner = false;
}

int HumanoidAI::point_count() const {
    return waitPoint ? static_cast<int>(waitPoint->children().size()) : 0;
}

// Callers pass childCounter - 1 and childCounter + 1 unchecked and rely on the null result at
// either end of the queue.
AIDestination* HumanoidAI::point(int index) const {
    if (!waitPoint || index < 0 || index >= point_count()) return nullptr;
    return waitPoint->children()[static_cast<size_t>(index)]->get_component<AIDestination>();
}

pasenger_Spawner* HumanoidAI::spawner() const {
    return game_object().get_component_in_parent<pasenger_Spawner>();
}

void HumanoidAI::Move() {
    // The obstacle goes off before the agent comes on, and Stop uses the reverse order, so neither
    // leaves the character blocking its own walk.
    if (obstacle) obstacle->set_enabled(false);
    if (agent) {
        agent->set_enabled(true);
        if (target) agent->set_destination(target->game_object().transform.position());
    }
    canMove = true;
    HandleAnimations(0.f);
}

void HumanoidAI::Stop() {
    canMove = false;
    if (agent) agent->set_enabled(false);
    if (obstacle) obstacle->set_enabled(true);
    HandleAnimations(0.f);
}

void HumanoidAI::SetDestination(AIDestination* destination) {
    target = destination;
    if (!agent) return;
    // The agent is enabled only while it takes the destination. Until Move is called, update
    // returns early and the character stays put; MoveTowards does both.
    agent->set_enabled(true);
    if (destination) agent->set_destination(destination->game_object().transform.position());
    agent->set_enabled(false);
}

void HumanoidAI::MoveTowards(AIDestination* destination) {
    SetDestination(destination);
    Move();
}

void HumanoidAI::HandleAnimations(float value) {
    if (animator) animator->set_float("Move", value);
}

void HumanoidAI::ExtraRotation() {
    if (!agent) return;
    glm::vec3 dir = agent->steering_target() - game_object().transform.position();
    // Normalizing a zero-length direction would give an invalid rotation.
    if (glm::dot(dir, dir) < 1e-10f) return;
    eng::Transform& t = game_object().transform;
    const glm::quat look = eng::look_rotation(glm::normalize(dir));
    // Turns by a share of the remaining angle: at speed 4 and a 0.02 s frame, 8 percent. The cap
    // stops a frame longer than 0.25 s from overshooting.
    t.set_rotation(glm::slerp(t.rotation(), look, std::min(1.f, angularSpeed * eng::time().delta_time)));
}

void HumanoidAI::update() {
    if (!agent || !agent->enabled()) return;
    agent->is_stopped = !canMove;
    if (!canMove || !target) {
        HandleAnimations(0.f);
        return;
    }
    ExtraRotation();
    if (agent->remaining_distance() > agent->stopping_distance) {
        HandleAnimations(1.f);
        return;
    }
    // Measured across the ground, with a little slack: the agent brakes to a
    // halt at about its stopping distance, never quite inside it, and stands
    // on the mesh a little above the authored point.
    glm::vec3 d = game_object().transform.position() - target->game_object().transform.position();
    d.y = 0.f;
    if (glm::length(d) <= agent->stopping_distance + kArrivalSlack) target->Reached(this);
}

// With four points, childCounter goes 0, 1, 2, 3 on the way up and becomes 4 at the head, so the
// next call frees point 3 through childCounter - 1.
void HumanoidAI::Update_Position() {
    if (returner) return;
    const int n = point_count();
    pasenger_Spawner* own = spawner();
    if (lastPoint) {
        if (canvas) canvas->set_active(false);
        GameManager* gm = GameManager::instance.get();
        if (gm && gm->currentLevel) gm->currentLevel->UpdateData();
        // Freed before the spawner updates the others, so that the head reads as empty to them.
        if (AIDestination* head = point(childCounter - 1)) head->fill = false;
        target = own && own->startPoint ? own->startPoint->get_component<AIDestination>() : nullptr;
        Move();
        if (own) own->Update_All_Ais_Positions(this);
        returner = true;
        return;
    }
    if (childCounter >= n) return;
    if (childCounter + 1 < n) {
        // The point left behind stays filled during the walk and is released only here, on the
        // call after the step.
        if (AIDestination* behind = point(childCounter - 1)) behind->fill = false;
        if (AIDestination* here = point(childCounter)) here->fill = true;
        AIDestination* ahead = point(childCounter + 1);
        if (ahead && ahead->fill) {
            // Still holds its own point; childCounter is unchanged, so a later call tries the same
            // step again.
            Stop();
            return;
        }
        childCounter += 1;
        target = ahead;
        // Taken from now on: one walking up behind must not overtake and
        // reach it first (the queue keeps its order, however long the walk).
        if (ahead) ahead->fill = true;
        Move();
        return;
    }
    // At the head of the queue.
    if (AIDestination* behind = point(childCounter - 1)) behind->fill = false;
    if (AIDestination* here = point(childCounter)) here->fill = true;
    childCounter += 1;
    if (own) own->CurrentAi = this;
    // Makes the next call take the leaving branch above.
    lastPoint = true;
    Stop();
    if (canvas) canvas->set_active(true);
    const bakeryProducts* wants = game_object().get_component<bakeryProducts>();
    const std::string request = wants ? wants->nameP : std::string();
    if (playing_level_rules().customers_from_vehicle) {
        if (car) car->requestProduct = request;
    } else if (pasenger_Spawner::Instance) {
        pasenger_Spawner::Instance->requestedProduct = request;
    }
}

} // namespace game
