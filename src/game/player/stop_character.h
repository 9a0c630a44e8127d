// Sets the animation trigger "a" each time its object is switched on.
#pragma once
#include "engine/animation/animator.h"
#include "engine/object.h"

namespace game {

class stopCharacter : public eng::Component {
  public:
    eng::Ref<eng::anim::Animator> anim;

    void on_enable() override {
        if (anim) anim->set_trigger("a");
    }
};

} // namespace game
