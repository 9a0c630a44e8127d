#include "game/player/fps_interactor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collider.h"
#include "engine/world.h"
#include "game/player/aim_leeway.h"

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
    // With detectionFrequency 10, frames 20, 21 and 22 leave 0, 1 and 2 and run the pass; 23 to 29
    // are skipped.
    if (std::fmod(frame, detectionFrequency) > 2.f) return;
    detect_pass();
}

namespace {

// The ray turned `degrees` away from its direction, towards the angle `around` of a ring.
eng::Ray tilted(const eng::Ray& r, float degrees, float around) {
    glm::vec3 right = glm::cross(r.direction, glm::vec3(0.f, 1.f, 0.f));
    right = glm::dot(right, right) < 1e-6f ? glm::vec3(1.f, 0.f, 0.f) : glm::normalize(right);
    const glm::vec3 up = glm::cross(right, r.direction);
    const float t = std::tan(glm::radians(degrees));
    return {r.origin, glm::normalize(r.direction + t * (std::cos(around) * right + std::sin(around) * up))};
}

constexpr int kRingRays = 8;

} // namespace

FPSInteractor::Seen FPSInteractor::first_along(const eng::Ray& r, const IInteractable* skip,
                                               const eng::GameObject* see_through) {
    eng::PhysicsWorld& physics = eng::world().service<eng::PhysicsWorld>();
    eng::Ray at = r;
    float left = detectionRange;
    // A few steps at most: only the colliders of `skip` and `see_through` are passed through.
    for (int step = 0; step < 4 && left > 0.f; ++step) {
        std::optional<eng::RaycastHit> h = physics.raycast(at, left, interactableLayer | occluderLayers);
        if (!h) return {};
        const bool through = see_through && (h->game_object == see_through || h->body == see_through);
        IInteractable* found = nullptr;
        // A collider on an interactable layer: its own object's
        // interactable, else that of the body it belongs to.
        if (h->game_object && (eng::layer_bit(h->game_object->layer) & interactableLayer))
            for (eng::GameObject* obj : {h->game_object, h->body})
                if (obj && !found) found = obj->get_component<IInteractable>();
        if (!through && (!found || found != skip)) return {found, h->point};
        const float past = h->distance + 0.01f;
        at.origin = at.point(past);
        left -= past;
    }
    return {};
}

bool FPSInteractor::across(const eng::Ray& r, const glm::vec3& to) const {
    if (!acrossLayers) return false;
    std::optional<eng::RaycastHit> h =
        eng::world().service<eng::PhysicsWorld>().raycast(r, glm::distance(r.origin, to), acrossLayers);
    return h && h->game_object && std::abs(glm::dot(h->normal, h->game_object->transform.right())) > 0.7f;
}

IInteractable* FPSInteractor::choose(const eng::Ray& centre) {
    const Seen first = first_along(centre, nullptr);
    if (!first.object || !first.object->IsReady() || across(centre, first.point)) return nullptr;
    if (!first.object->GivesWayNearDot()) return first.object;
    // The dot on an object that gives way: one the hands are ready for wins
    // if it is near the dot, even behind it, unless the dot is well inside.
    bool well_inside = true;
    for (int i = 0; i < kRingRays && well_inside; ++i) {
        const eng::Ray r = tilted(centre, wellInsideDegrees, 6.2831853f * static_cast<float>(i) / kRingRays);
        well_inside = first_along(r, nullptr).object == first.object;
    }
    if (well_inside) return first.object;
    for (int i = -1; i < kRingRays; ++i) {
        const eng::Ray r =
            i < 0 ? centre : tilted(centre, nearDotDegrees, 6.2831853f * static_cast<float>(i) / kRingRays);
        const Seen near = first_along(r, first.object);
        if (near.object && near.object->WantedNow() && near.object->IsReady() && !across(r, near.point))
            return near.object;
    }
    return first.object;
}

bool FPSInteractor::near_centre_ray(const eng::Ray& centre, const glm::vec3& p, float metres) const {
    const float along = glm::dot(p - centre.origin, centre.direction);
    if (along <= 0.f || glm::distance(centre.origin + along * centre.direction, p) > metres) return false;
    const eng::Camera* cam = mainCamera.get();
    if (!cam) return true;
    const glm::vec3 v = cam->world_to_viewport(p);
    // On screen, or just past its edge (by about the flap's own size there).
    constexpr float kEdge = 0.08f;
    return v.z > 0.f && v.x >= -kEdge && v.x <= 1.f + kEdge && v.y >= -kEdge && v.y <= 1.f + kEdge;
}

IInteractable* FPSInteractor::within_leeway(const eng::Ray& centre) {
    IInteractable* best = nullptr;
    float best_degrees = 180.f;
    for (AimLeeway* a : AimLeeway::all()) {
        auto* it = dynamic_cast<IInteractable*>(a);
        const AimLeeway::Reach reach = a->LeewayNow();
        if (!it || reach.degrees <= 0.f || !it->IsReady()) continue;
        const eng::GameObject& o = a->LeewayObject();
        if (!o.active_in_hierarchy() || !(eng::layer_bit(o.layer) & interactableLayer)) continue;
        // Its colliders' middles and a little way in from their sides: in
        // sight when a ray to one of them meets the object first (a cabinet's
        // corner may hide the middle of a nozzle the eye still sees).
        std::vector<glm::vec3> points;
        for (const eng::Collider* c : o.get_components<eng::Collider>()) {
            if (!c->enabled()) continue;
            const auto shape = c->shape_desc();
            const glm::vec3 half = shape.kind == eng::detail::ShapeDesc::Kind::Box
                                       ? shape.dims * 0.35f
                                       : glm::vec3(shape.dims.x * 0.7f);
            points.push_back(o.transform.transform_point(shape.center));
            for (int axis = 0; axis < 3; ++axis)
                for (float side : {-1.f, 1.f}) {
                    glm::vec3 off(0.f);
                    off[axis] = side * half[axis];
                    points.push_back(o.transform.transform_point(shape.center + off));
                }
        }
        for (const glm::vec3& p : points) {
            const glm::vec3 to = p - centre.origin;
            const float d = glm::length(to);
            if (d < 1e-3f || d > reach.metres) continue;
            const float degrees =
                glm::degrees(std::acos(std::clamp(glm::dot(to / d, centre.direction), -1.f, 1.f)));
            if (degrees > reach.degrees || degrees >= best_degrees) continue;
            if (reach.rayWithin > 0.f && !near_centre_ray(centre, p, reach.rayWithin)) continue;
            const eng::Ray r{centre.origin, to / d};
            const Seen seen = first_along(r, nullptr, reach.seenThrough);
            if (seen.object != it) continue;
            // Stricter than under the dot: a way through any of the space
            // over a car (over its roof too) is a reach across it.
            if (acrossLayers && eng::world().service<eng::PhysicsWorld>().raycast(
                                    r, glm::distance(r.origin, seen.point), acrossLayers))
                continue;
            best = it;
            best_degrees = degrees;
        }
    }
    return best;
}

void FPSInteractor::detect_pass() {
    if (!mainCamera) mainCamera = eng::Camera::main();
    detectedInteractable.reset();
    hit.reset();
    if (eng::Camera* cam = mainCamera.get()) {
        ray = cam->viewport_point_to_ray({0.5f, 0.5f});
        hit = eng::world().service<eng::PhysicsWorld>().raycast(ray, detectionRange,
                                                                interactableLayer | occluderLayers);
        if (IInteractable* chosen = choose(ray))
            detectedInteractable = chosen;
        else if (IInteractable* near = within_leeway(ray))
            detectedInteractable = near;
    }
    if (detectedInteractable) {
        if (detectedInteractable == currentInteractable) return;
        if (currentInteractable) currentInteractable->OnUnFocus();
        currentInteractable = detectedInteractable;
        currentInteractable->OnFocus();
        onFocus.invoke();
        return;
    }
    if (currentInteractable) unfocus_current();
}

// Callers check currentInteractable first, as it is used here directly.
void FPSInteractor::unfocus_current() {
    currentInteractable->OnUnFocus();
    currentInteractable.reset();
    onUnfocus.invoke();
}

} // namespace game
