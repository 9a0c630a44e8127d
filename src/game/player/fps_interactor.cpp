#include "game/player/fps_interactor.h"

#include <cmath>

#include "engine/world.h"

namespace game {

void FPSInteractor::awake() {
    mainCamera = eng::Camera::main();
}

void FPSInteractor::SetDetectionActive(bool value) {
    detect = value;
    if (!value && currentInteractable) unfocus_current();
}

void FPSInteractor::InteractWithCurrentInteractable() {
    if (currentInteractable) currentInteractable->Interact();
}

void FPSInteractor::update() {
    if (!detect) return;
    const float frame = static_cast<float>(eng::time().frame_count);
    if (std::fmod(frame, detectionFrequency) > 2.f) return;
    detect_pass();
}

void FPSInteractor::detect_pass() {
    if (!mainCamera) mainCamera = eng::Camera::main();
    detectedInteractable.reset();
    hit.reset();
    if (eng::Camera* cam = mainCamera.get()) {
        ray = cam->viewport_point_to_ray({0.5f, 0.5f});
        hit = eng::world().service<eng::PhysicsWorld>().raycast(ray, detectionRange,
                                                                interactableLayer | occluderLayers);
        if (hit) {
            // A collider on an interactable layer: its own object's
            // interactable, else that of the body it belongs to.
            if (hit->game_object && (eng::layer_bit(hit->game_object->layer) & interactableLayer))
                for (eng::GameObject* obj : {hit->game_object, hit->body})
                    if (obj && !detectedInteractable)
                        detectedInteractable = obj->get_component<IInteractable>();
        }
    }
    if (detectedInteractable && detectedInteractable->IsReady()) {
        if (detectedInteractable == currentInteractable) return;
        if (currentInteractable) currentInteractable->OnUnFocus();
        currentInteractable = detectedInteractable;
        currentInteractable->OnFocus();
        onFocus.invoke();
        return;
    }
    if (currentInteractable) unfocus_current();
}

void FPSInteractor::unfocus_current() {
    currentInteractable->OnUnFocus();
    currentInteractable.reset();
    onUnfocus.invoke();
}

} // namespace game
