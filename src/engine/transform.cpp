/*
 * Turns local placement into world placement by going up through the parents, and world placement
 * back into local values. World matrix, inverse, rotation and scale are each computed on demand
 * and flagged by their own bit in m_valid; a write to a local field clears all four. The world
 * setters convert into the parent's space and assign the local field, so that assignment does the
 * invalidation. The free functions at the end convert between Euler angles, directions and
 * quaternions.
 */
#include "engine/transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/object.h"

namespace eng {

namespace {
// Source of world versions; each recomputed world matrix takes the next one.
uint64_t g_last_version = 0;
} // namespace

Transform* Transform::parent() const {
    GameObject* p = m_owner->parent();
    return p ? &p->transform : nullptr;
}

void Transform::mark_changed() {
    if (m_valid == 0) return; // already stale, and so is everything below
    m_valid = 0;
    // Reached when even one bit was set, as a child may have cached only its rotation.
    for (auto& c : m_owner->children())
        c->transform.mark_changed();
}

glm::mat4 Transform::local_matrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.f), local_position.get());
    m *= glm::mat4_cast(local_rotation.get());
    return glm::scale(m, local_scale.get());
}

void Transform::update_world() const {
    const Transform* p = parent();
    // Asking the parent for its matrix first brings stale ancestors up to date, so this object's
    // bit is not set without its parent's.
    m_world = p ? p->world_matrix() * local_matrix() : local_matrix();
    m_valid |= kMatrix;
    m_version = ++g_last_version;
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transform_point(local_position) : local_position.get();
}

void Transform::set_position(const glm::vec3& world, bool move_children) {
    // Child positions must be read before the write below moves them. Without rotation or scale,
    // when the parent goes from x 10 to 20, a child kept at 12 changes its local x from 2 to -8.
    std::vector<glm::vec3> kept;
    if (!move_children)
        for (auto& c : m_owner->children())
            kept.push_back(c->transform.position());
    const Transform* p = parent();
    local_position = p ? p->inverse_transform_point(world) : world;
    if (!move_children) {
        size_t i = 0;
        for (auto& c : m_owner->children())
            c->transform.set_position(kept[i++]);
    }
}

glm::quat Transform::rotation() const {
    if (!(m_valid & kRotation)) {
        const Transform* p = parent();
        m_world_rotation = p ? p->rotation() * local_rotation : local_rotation.get();
        m_valid |= kRotation;
    }
    return m_world_rotation;
}

void Transform::set_rotation(const glm::quat& world) {
    const Transform* p = parent();
    local_rotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::lossy_scale() const {
    if (!(m_valid & kScale)) {
        const Transform* p = parent();
        // Multiplied per component, so the skew of a rotated child under an uneven parent scale is
        // not represented.
        m_world_scale = p ? p->lossy_scale() * local_scale : local_scale.get();
        m_valid |= kScale;
    }
    return m_world_scale;
}

glm::vec3 Transform::local_euler_angles() const {
    return quat_to_euler(local_rotation);
}
void Transform::set_local_euler_angles(const glm::vec3& d) {
    local_rotation = euler_to_quat(d);
}
glm::vec3 Transform::euler_angles() const {
    return quat_to_euler(rotation());
}
void Transform::set_euler_angles(const glm::vec3& d) {
    set_rotation(euler_to_quat(d));
}

void Transform::rotate_local(const glm::vec3& d) {
    local_rotation = glm::normalize(local_rotation * euler_to_quat(d));
}

void Transform::look_at(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 f = target - position();
    if (glm::length(f) < 1e-6f) return;
    set_rotation(look_rotation(f, up));
}

glm::vec3 Transform::transform_point(const glm::vec3& local) const {
    if (!(m_valid & kMatrix)) update_world();
    return glm::vec3(m_world * glm::vec4(local, 1.f));
}

glm::vec3 Transform::inverse_transform_point(const glm::vec3& world) const {
    if (!(m_valid & kInverse)) {
        m_inverse = glm::inverse(world_matrix());
        m_valid |= kInverse;
    }
    return glm::vec3(m_inverse * glm::vec4(world, 1.f));
}

namespace {
// glm::angleAxis, without the sine and cosine for an angle of +0, whose turn is
// exactly the identity (cos 0 = 1, sin 0 = +0): the result is bit for bit the same.
glm::quat turn(float radians, const glm::vec3& axis) {
    // -0 is excluded because its sine is -0, which would change sign bits in the result.
    if (radians == 0.f && !std::signbit(radians)) return glm::quat(1.f, 0.f, 0.f, 0.f);
    return glm::angleAxis(radians, axis);
}
} // namespace

glm::quat euler_to_quat(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    return turn(r.y, glm::vec3(0, 1, 0)) * turn(r.x, glm::vec3(1, 0, 0)) * turn(r.z, glm::vec3(0, 0, 1));
}

static float wrap360(float deg) {
    float w = std::fmod(deg, 360.f);
    // fmod keeps the sign, so -90 becomes 270. A tiny negative such as -1e-6 rounds to 360 when
    // added, which the next line brings back to 0.
    if (w < 0) w += 360.f;
    if (w >= 360.f) w -= 360.f;
    return w;
}

glm::vec3 quat_to_euler(const glm::quat& qin) {
    // Decompose R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(qin));
    // m[col][row]; element (row 1, col 2) = -sin(x)
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else { // gimbal lock: fold z into y
        // At a pitch of 90 only y - z can be recovered: y 30 with z 10 comes back as y 20 and z 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

glm::quat look_rotation(const glm::vec3& forward, const glm::vec3& up) {
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // An up parallel to f gives no right axis, so world Z is tried instead, then +X when f lies
    // along Z too.
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

} // namespace eng
