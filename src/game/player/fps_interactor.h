// The look-at interaction driver on the player's body. On three frames out of
// every ten it casts a ray through the centre of the view; the first thing the
// ray meets, on the interactable layers or on the ones that hide them (walls,
// cars, counters), decides: a ready interactable is the focused object,
// anything else means no focus (nothing is used through a wall). The HUD's
// interact button runs the focused object's Interact.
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
    uint32_t occluderLayers = 0; // solid layers that stop the ray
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
