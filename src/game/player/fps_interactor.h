// The look-at interaction driver on the player's body. On three frames out of
// every ten it casts a ray through the centre of the view and keeps the ready
// interactable it hits as the focused object; the HUD's interact button runs
// the focused object's Interact.
#pragma once
#include <cstdint>
#include <optional>

#include "engine/event.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/ray.h"
#include "engine/object.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "game/core/interface_ref.h"
#include "game/player/interactable.h"

namespace game {

class FPSInteractor : public eng::Component {
  public:
    bool detect = true;
    float detectionFrequency = 10.f;
    uint32_t interactableLayer = eng::kAllLayers;
    float detectionRange = 10.f;
    IRef<IInteractable> currentInteractable;
    eng::Event<> onFocus;
    eng::Event<> onUnfocus;
    eng::Ref<eng::Camera> mainCamera;
    eng::Ray ray;
    std::optional<eng::RaycastHit> hit;
    IRef<IInteractable> detectedInteractable;

    void SetDetectionActive(bool value);
    void InteractWithCurrentInteractable();

    void awake() override;
    void update() override;

  private:
    void detect_pass();
    void unfocus_current();
};

} // namespace game
