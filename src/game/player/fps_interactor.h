// The look-at interaction driver on the player's body. On three frames out of
// every ten it casts a ray through the centre of the view; the first thing the
// ray meets, on the interactable layers or on the ones that hide them (walls,
// cars, counters), decides: a ready interactable is the focused object,
// anything else means no focus (nothing is used through a wall, nor across a
// car, see acrossLayers). Near the dot, an object the hands are ready for wins over one that
// gives way (see IInteractable::WantedNow); with nothing usable under the dot,
// an object the hands are ready for near the dot (AimLeeway). The HUD's interact button runs the
// focused object's Interact.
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
    // Boxes over things not reached across (the space over a car's body): a
    // ray into one through a side (its local x faces) before the object is a
    // view across it, and focuses nothing.
    uint32_t acrossLayers = 0;
    float detectionRange = 10.f;
    // Half-angles (degrees) of the two rings of rays round the dot: the inner
    // one tells "well inside" an object, the outer one "near the dot".
    float wellInsideDegrees = 3.f;
    float nearDotDegrees = 6.f;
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
    struct Seen {
        IInteractable* object = nullptr;
        glm::vec3 point{0.f};
    };
    // The interactable the ray meets first (passing through `skip` and the
    // colliders of `see_through`), or none.
    Seen first_along(const eng::Ray& r, const IInteractable* skip,
                     const eng::GameObject* see_through = nullptr);
    bool across(const eng::Ray& r, const glm::vec3& to) const;
    IInteractable* choose(const eng::Ray& centre);
    // With nothing usable under the dot: the object with leeway (AimLeeway)
    // nearest the view's middle, within its reach and in sight (and on
    // screen, with the centre ray near it, where its reach asks for that).
    IInteractable* within_leeway(const eng::Ray& centre);
    // Whether the centre ray passes within `metres` of `p`, ahead, with `p` on screen.
    bool near_centre_ray(const eng::Ray& centre, const glm::vec3& p, float metres) const;
    void detect_pass();
    void unfocus_current();
};

} // namespace game
