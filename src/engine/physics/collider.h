// Collision shapes on scene objects. A collider takes its object's world
// placement (position, rotation, scale), tag and layer; it is part of the
// physics world while it is enabled on an active object.
//
// Triggers do not block anything; when a pair of colliders of which at least
// one is a trigger starts or stops overlapping, every component of both
// objects gets on_trigger_enter / on_trigger_exit with the other collider.
//
// An object marked with a Body owns the colliders of its descendants: ray hits
// report the body's object, and colliders of one body never meet each other.
#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <utility>

#include "engine/object.h"

namespace eng {

class PhysicsWorld;
namespace detail {
struct ColliderProxy;

// What a collider looks like in its object's local space (before scale).
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule } kind = Kind::Box;
    glm::vec3 center{0.f};
    glm::vec3 dims{1.f};  // box: size; sphere: (radius, -, -); capsule: (radius, height, -)
    bool upright = false; // ignores the object's rotation and scale (character controllers)
    bool operator==(const ShapeDesc&) const = default;
};
} // namespace detail

// Marks an object as one moving body made of the colliders below it.
class Body : public Component {
  public:
    void on_enable() override;
    void on_disable() override;
};

class Collider : public Component {
  public:
    bool is_trigger = false;

    // The object of the nearest ancestor (or self) carrying a Body; the
    // collider's own object when there is none.
    GameObject* attached_body() const;

    virtual detail::ShapeDesc shape_desc() const = 0;

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    // The fields the shape is made from, as bytes: the physics world compares
    // them every frame without building a ShapeDesc.
    std::pair<const void*, size_t> shape_fields() const { return {m_shape_fields, m_shape_size}; }

  protected:
    PhysicsWorld* physics() const { return m_physics; }
    detail::ColliderProxy* proxy() const { return m_proxy; }
    // For subclasses: their shape fields, declared next to each other.
    void watch_shape(const void* first, size_t bytes) {
        m_shape_fields = first;
        m_shape_size = bytes;
    }

  private:
    friend class PhysicsWorld;
    const void* m_shape_fields = nullptr;
    size_t m_shape_size = 0;
    detail::ColliderProxy* m_proxy = nullptr;
    PhysicsWorld* m_physics = nullptr;
};

class BoxCollider : public Collider {
  public:
    BoxCollider() { watch_shape(&this->center, sizeof this->center + sizeof this->size); }
    explicit BoxCollider(glm::vec3 size, glm::vec3 center = glm::vec3(0.f)) : center(center), size(size) {
        watch_shape(&this->center, sizeof this->center + sizeof this->size);
    }

    glm::vec3 center{0.f};
    glm::vec3 size{1.f};
    // Cuts a hole into the navigation mesh (walls, pumps, parked props).
    bool carve = false;

    detail::ShapeDesc shape_desc() const override;
    void on_enable() override;
    void on_disable() override;
};

class SphereCollider : public Collider {
  public:
    SphereCollider() { watch_shape(&this->center, sizeof this->center + sizeof this->radius); }
    explicit SphereCollider(float radius, glm::vec3 center = glm::vec3(0.f))
        : center(center), radius(radius) {
        watch_shape(&this->center, sizeof this->center + sizeof this->radius);
    }

    glm::vec3 center{0.f};
    float radius = 0.5f; // scaled by the largest axis of the object's scale

    detail::ShapeDesc shape_desc() const override;
};

// Upright along the object's Y axis; height includes both caps.
class CapsuleCollider : public Collider {
  public:
    CapsuleCollider() {
        watch_shape(&this->center, sizeof this->center + sizeof this->radius + sizeof this->height);
    }
    CapsuleCollider(float radius, float height, glm::vec3 center = glm::vec3(0.f))
        : center(center), radius(radius), height(height) {
        watch_shape(&this->center, sizeof this->center + sizeof this->radius + sizeof this->height);
    }

    glm::vec3 center{0.f};
    float radius = 0.5f;
    float height = 2.f;

    detail::ShapeDesc shape_desc() const override;
};

} // namespace eng
