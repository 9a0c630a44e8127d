// The two animated bystanders of the shop: the owner, who after 20.5 seconds
// stops his gesture and asks the night-shift level for its advice objective,
// and the worker, who plays his gesture whenever he appears.
#pragma once
#include <functional>

#include "engine/animation/animator.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace game {

class Owner : public eng::Component {
  public:
    eng::Ref<eng::anim::Animator> Animator;
    // The night-shift level's enable_Advice_Objective; that level sets it
    // when it is created. Unset: the owner only stops his gesture.
    inline static std::function<void()> adviceObjective;

    void on_enable() override;

  private:
    eng::Routine OwnerBehaviour();
};

class Worker : public eng::Component {
  public:
    eng::Ref<eng::anim::Animator> Animator;

    void on_enable() override;
};

} // namespace game
