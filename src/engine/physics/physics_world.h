// The physics world: collision detection only (no rigid-body dynamics).
// Reached through world().service<PhysicsWorld>(); colliders add themselves
// when enabled.
//
// Each frame, before the per-frame handlers, colliders follow their objects
// (only those whose placement or shape changed are updated) and trigger
// enter/exit is delivered. Queries (ray casts, overlaps, character moves)
// first bring moved colliders up to date, so they see where things are now.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/graphics/ray.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/system.h"

namespace eng {

class Camera;
class CharacterController;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* game_object = nullptr; // the collider's object
    GameObject* body = nullptr;        // collider->attached_body()
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
};

class PhysicsWorld : public System {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    int order() const override { return -100; } // contacts before everything else
    void pre_update() override;

    // Used by the callers of character controllers; the world applies it to nothing itself.
    glm::vec3 gravity{0.f, -9.81f, 0.f};

    // The closest collider along the ray within max_distance on the layers of
    // mask. A collider that contains the ray's origin is not hit.
    std::optional<RaycastHit> raycast(const Ray& ray, float max_distance, uint32_t mask = kAllLayers,
                                      bool hit_triggers = false);
    // A ray from the camera through a viewport point (0..1, (0.5, 0.5) = centre).
    std::optional<RaycastHit> raycast_from_camera(const Camera& camera, glm::vec2 viewport, float length,
                                                  uint32_t mask = kAllLayers);
    // Colliders overlapping the sphere, each once, in the order they were enabled.
    std::vector<Collider*> overlap_sphere(glm::vec3 center, float radius, uint32_t mask = kAllLayers,
                                          bool hit_triggers = false);

    // Layer matrix for trigger contacts and character controllers (queries
    // use their masks instead). All layers meet by default.
    void ignore_layer_collision(int a, int b, bool ignore = true);
    bool layers_collide(int a, int b) const;

    // Brings colliders whose objects moved up to date (queries do this themselves).
    void sync_transforms();
    size_t collider_count() const;

    // ---- used by colliders
    void add(Collider& c);
    void remove(Collider& c);
    void on_bodies_changed();

    struct Impl;
    Impl& impl() { return *m; }

  private:
    std::unique_ptr<Impl> m;
};

} // namespace eng
