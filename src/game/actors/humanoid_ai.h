// A walking character (a shop customer or a bus passenger). It walks on the
// navigation mesh to its point of the queue, moves up one point at a time as
// the point ahead frees, asks for its product at the head of the queue, and
// walks back to its spawner's start point once served. While it stands it is
// a navigation obstacle for the others.
#pragma once
#include "engine/animation/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_shapes.h"
#include "engine/object.h"

namespace game {

class AIDestination;
class Car;
class pasenger_Spawner;

class HumanoidAI : public eng::Component {
  public:
    float angularSpeed = 4.f;
    eng::Ref<AIDestination> target;
    eng::Ref<eng::NavAgent> agent;
    eng::Ref<eng::anim::Animator> animator;
    eng::Ref<eng::NavObstacle> obstacle;
    bool canMove = false;
    int childCounter = 0;                // the queue point held or walked to
    eng::Ref<eng::GameObject> waitPoint; // the queue (the object tagged "stay")
    bool lastPoint = false;              // at the head, waiting to be served
    eng::Ref<Car> car;                   // the car that brought the character, if any
    eng::Ref<eng::GameObject> canvas;    // the request bubble
    bool returner = false;               // served and walking out
    // The first character created.
    inline static eng::Ref<HumanoidAI> Instance;
    // How far past its stopping distance a halted character still counts as arrived.
    static constexpr float kArrivalSlack = 0.15f;
    // A character stopped short of its point plans again this often (seconds).
    static constexpr float kRetryEvery = 1.f;
    // Slower than this (units a second) for kStalledFor seconds, a walking
    // character counts as held on the spot.
    static constexpr float kStalledSpeed = 0.05f;
    static constexpr float kStalledFor = 2.f;

    void Move();
    void Stop();
    void SetDestination(AIDestination* destination);
    void MoveTowards(AIDestination* destination);
    void Update_Position();
    void HandleAnimations(float value);
    void ExtraRotation();

    // The queue point at `index`, or nullptr outside the queue.
    AIDestination* point(int index) const;
    int point_count() const;
    pasenger_Spawner* spawner() const;

    void awake() override;
    void on_enable() override;
    void update() override;

  private:
    float m_blocked = 0.f; // seconds stopped short of the target since the last plan
    float m_stalled = 0.f; // seconds walking without moving
};

} // namespace game
