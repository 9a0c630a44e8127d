// The power box. Using it hands over to the light restorer on the player:
// the interact button gives way to the restore button, and holding that
// button while looking at the box fills the restore progress.
#pragma once
#include "engine/object.h"
#include "game/player/interactable.h"

namespace game {

class LightRestorer;

class ElectricStation : public eng::Component, public IInteractable {
  public:
    eng::Ref<eng::Component> outline; // the highlight
    eng::Ref<LightRestorer> lightRestorer;
    eng::Ref<eng::GameObject> hudNav; // optional

    bool IsReady() override { return true; }
    void OnFocus() override;
    void OnUnFocus() override;
    void Interact() override;

    void awake() override;
};

} // namespace game
