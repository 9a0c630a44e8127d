// A key lying in the scene: using it puts it in the player's hand.
#pragma once
#include "engine/graphics/highlight.h"
#include "engine/object.h"
#include "game/player/interactable.h"

namespace game {

class Key : public eng::Component, public IInteractable {
  public:
    eng::Ref<eng::Outline> outline;
    eng::Ref<eng::GameObject> HudNav; // on-screen marker (optional)
    eng::Ref<eng::GameObject> key;    // the key shown in the player's hand

    bool IsReady() override { return true; }
    void OnFocus() override;
    void OnUnFocus() override;
    void Interact() override;
};

// Marks the key that opens the cupboards; no behaviour.
class mainKey : public eng::Component {};

} // namespace game
