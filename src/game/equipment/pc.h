// The office computer: using it opens the market. When its mission list marks
// entry 8 it also asks the level for its next guidance animation.
#pragma once
#include "engine/graphics/highlight.h"
#include "engine/object.h"
#include "game/player/interactable.h"

namespace game {

class PC : public eng::Component, public IInteractable {
  public:
    eng::Ref<eng::Outline> outline;
    eng::Ref<eng::GameObject> hudNavigation; // on-screen marker (optional)
    eng::Ref<eng::GameObject> HandArrow;     // a pointing hand (optional)

    bool IsReady() override { return true; }
    void OnFocus() override;
    void OnUnFocus() override;
    void Interact() override;
};

} // namespace game
