// A pressable button with a short animation and its own camera view.
#pragma once
#include "engine/animation/animator.h"
#include "engine/graphics/camera.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/player/interactable.h"

namespace game {

class PushButton : public eng::Component, public IInteractable {
  public:
    eng::Ref<eng::Camera> Cam; // shown on use (it stays on)
    eng::Ref<eng::anim::Animator> Anim;

    bool IsReady() override { return true; }
    void OnFocus() override;
    void OnUnFocus() override;
    void Interact() override;
    eng::Routine PushButtonAnimation();
};

} // namespace game
