// Simple shop walkers and helpers: `Customer` walks straight to a target and
// stands still at a "CustomerStay" spot; `CustomerRequirment`, on a
// customer's request bubble, opens the missing-product pop-up three seconds
// after the customer asks, once the player has come near the customer (the
// choice is about someone the player has seen); `ServeCustomers` only marks
// an object.
#pragma once
#include "engine/animation/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace game {

class Customer : public eng::Component {
  public:
    eng::Ref<eng::anim::Animator> Anim;
    eng::Ref<eng::NavAgent> Agent;
    eng::Ref<eng::GameObject> target;
    inline static eng::Ref<Customer> Instance; // the first created; not read

    void Move();
    void HandleAnimations(float value);

    void awake() override;
    void on_trigger_enter(eng::Collider& other) override;
};

class CustomerRequirment : public eng::Component {
  public:
    inline static eng::Ref<CustomerRequirment> Instance; // not read
    // How near (across the ground) the player comes to the customer before
    // the choice opens: inside the shop's door, the head of the queue is nearer.
    static constexpr float kNearCustomer = 4.5f;

    void awake() override;
    void on_enable() override;

  private:
    eng::Routine EnableAdWatchPopup();
};

class ServeCustomers : public eng::Component {};

} // namespace game
