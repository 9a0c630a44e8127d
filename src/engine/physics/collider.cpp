/*
 * Ties components to the physics world: enabling a collider registers it, disabling or destroying
 * it takes it out, and switching a Body only tells an existing world to look up owners again. The
 * shape methods hand over unscaled local sizes, to which the world applies scale when it builds
 * shapes.
 */
#include "engine/physics/collider.h"

#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"

namespace eng {

void Body::on_enable() {
    if (auto* pw = world().find_service<PhysicsWorld>()) pw->on_bodies_changed();
}
void Body::on_disable() {
    if (auto* pw = world().find_service<PhysicsWorld>()) pw->on_bodies_changed();
}

GameObject* Collider::attached_body() const {
    for (GameObject* o = &game_object(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* b = dynamic_cast<Body*>(c.get()); b && b->is_active_and_enabled()) return o;
    return &game_object();
}

void Collider::on_enable() {
    world().service<PhysicsWorld>().add(*this);
}
void Collider::on_disable() {
    if (m_physics) m_physics->remove(*this);
}
// After on_disable the world pointer is already null, so this removes nothing twice.
void Collider::on_destroy() {
    if (m_physics) m_physics->remove(*this);
}

// A carving box changes the walkable set: the navigation mesh rebuilds when next used.
void BoxCollider::on_enable() {
    Collider::on_enable();
    if (carve)
        if (auto* nav = world().find_service<NavMesh>()) nav->mark_dirty();
}
void BoxCollider::on_disable() {
    Collider::on_disable();
    if (carve)
        if (auto* nav = world().find_service<NavMesh>()) nav->mark_dirty();
}

detail::ShapeDesc BoxCollider::shape_desc() const {
    return {detail::ShapeDesc::Kind::Box, center, size, false};
}
detail::ShapeDesc SphereCollider::shape_desc() const {
    return {detail::ShapeDesc::Kind::Sphere, center, glm::vec3(radius, 0.f, 0.f), false};
}
detail::ShapeDesc CapsuleCollider::shape_desc() const {
    return {detail::ShapeDesc::Kind::Capsule, center, glm::vec3(radius, height, 0.f), false};
}

} // namespace eng
