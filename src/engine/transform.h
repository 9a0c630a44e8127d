// Placement of a scene object: local position, rotation and scale relative to
// its parent. Axes: +X right, +Y up, +Z forward (the view looks along +Z).
// Euler angles are in degrees and apply Z, then X, then Y (yaw last), so
// positive X pitches the view down and positive Y turns it right.
//
// World placements are cached. Writing a new value to local_position,
// local_rotation or local_scale (assignment or +=, -=, *=) or changing the
// parent marks the object and its whole subtree stale, and the next query
// computes them again.
// The fields therefore read like glm values (p.x, p + q, a == b) but cannot be
// changed piecewise: write `t.local_position = {x, y, z}`, not `.x = x`.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class GameObject;
class Transform;

// A local vector of a Transform: reads as a glm::vec3, writes tell the owner.
class TransformVec3 {
    // First, so that the component references below bind to a live value.
    Transform* m_owner;
    glm::vec3 m_value;

  public:
    TransformVec3(Transform& owner, const glm::vec3& v) : m_owner(&owner), m_value(v) {}
    TransformVec3(const TransformVec3&) = delete;
    TransformVec3& operator=(const TransformVec3& o) { return *this = o.m_value; }
    TransformVec3& operator=(const glm::vec3& v);
    TransformVec3& operator+=(const glm::vec3& v) { return *this = m_value + v; }
    TransformVec3& operator-=(const glm::vec3& v) { return *this = m_value - v; }
    TransformVec3& operator*=(const glm::vec3& v) { return *this = m_value * v; }
    TransformVec3& operator*=(float f) { return *this = m_value * f; }
    TransformVec3& operator/=(float f) { return *this = m_value / f; }

    operator const glm::vec3&() const { return m_value; }
    const glm::vec3& get() const { return m_value; }
    const float& x = m_value.x;
    const float& y = m_value.y;
    const float& z = m_value.z;
    const float& operator[](int i) const { return m_value[i]; }

    friend glm::vec3 operator+(const TransformVec3& a, const glm::vec3& b) { return a.m_value + b; }
    friend glm::vec3 operator+(const glm::vec3& a, const TransformVec3& b) { return a + b.m_value; }
    friend glm::vec3 operator-(const TransformVec3& a, const glm::vec3& b) { return a.m_value - b; }
    friend glm::vec3 operator-(const glm::vec3& a, const TransformVec3& b) { return a - b.m_value; }
    friend glm::vec3 operator-(const TransformVec3& a) { return -a.m_value; }
    friend glm::vec3 operator*(const TransformVec3& a, const glm::vec3& b) { return a.m_value * b; }
    friend glm::vec3 operator*(const glm::vec3& a, const TransformVec3& b) { return a * b.m_value; }
    friend glm::vec3 operator*(const TransformVec3& a, float f) { return a.m_value * f; }
    friend glm::vec3 operator*(float f, const TransformVec3& a) { return f * a.m_value; }
    friend glm::vec3 operator*(const glm::quat& q, const TransformVec3& a) { return q * a.m_value; }
    friend glm::vec3 operator/(const TransformVec3& a, float f) { return a.m_value / f; }
    friend glm::vec3 operator/(const TransformVec3& a, const glm::vec3& b) { return a.m_value / b; }
    friend bool operator==(const TransformVec3& a, const glm::vec3& b) { return a.m_value == b; }
    friend bool operator==(const TransformVec3& a, const TransformVec3& b) { return a.m_value == b.m_value; }
};

// A local rotation of a Transform: reads as a glm::quat, writes tell the owner.
class TransformQuat {
    // First, so that the component references below bind to a live value.
    Transform* m_owner;
    glm::quat m_value;

  public:
    TransformQuat(Transform& owner, const glm::quat& q) : m_owner(&owner), m_value(q) {}
    TransformQuat(const TransformQuat&) = delete;
    TransformQuat& operator=(const TransformQuat& o) { return *this = o.m_value; }
    TransformQuat& operator=(const glm::quat& q);
    TransformQuat& operator*=(const glm::quat& q) { return *this = m_value * q; }

    operator const glm::quat&() const { return m_value; }
    const glm::quat& get() const { return m_value; }
    const float& x = m_value.x;
    const float& y = m_value.y;
    const float& z = m_value.z;
    const float& w = m_value.w;

    friend glm::quat operator*(const TransformQuat& a, const glm::quat& b) { return a.m_value * b; }
    friend glm::quat operator*(const glm::quat& a, const TransformQuat& b) { return a * b.m_value; }
    friend glm::vec3 operator*(const TransformQuat& a, const glm::vec3& v) { return a.m_value * v; }
    friend bool operator==(const TransformQuat& a, const glm::quat& b) { return a.m_value == b; }
    friend bool operator==(const TransformQuat& a, const TransformQuat& b) { return a.m_value == b.m_value; }
};

class Transform {
  public:
    explicit Transform(GameObject& owner) : m_owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    TransformVec3 local_position{*this, glm::vec3(0.f)};
    TransformQuat local_rotation{*this, glm::quat(1.f, 0.f, 0.f, 0.f)};
    TransformVec3 local_scale{*this, glm::vec3(1.f)};

    GameObject& game_object() const { return *m_owner; }
    Transform* parent() const;

    glm::mat4 local_matrix() const;
    glm::mat4 world_matrix() const {
        if (!(m_valid & kMatrix)) update_world();
        return m_world;
    }
    // Changes whenever the world placement may have changed (a write to this
    // object or an ancestor, or a new parent); equal numbers mean the same
    // placement. Physics and paths use it to skip what has not moved.
    uint64_t world_version() const {
        if (!(m_valid & kMatrix)) update_world();
        return m_version;
    }

    glm::vec3 position() const;
    // Moves the object to a world position. With move_children false the
    // children keep their world positions.
    void set_position(const glm::vec3& world, bool move_children = true);
    glm::quat rotation() const;
    void set_rotation(const glm::quat& world);
    glm::vec3 lossy_scale() const;

    glm::vec3 local_euler_angles() const;
    void set_local_euler_angles(const glm::vec3& degrees);
    glm::vec3 euler_angles() const;
    void set_euler_angles(const glm::vec3& degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    void translate(const glm::vec3& world_delta) { set_position(position() + world_delta); }
    // Rotates about the object's own axes by Euler degrees.
    void rotate_local(const glm::vec3& degrees);
    void look_at(const glm::vec3& world_target, const glm::vec3& up = {0, 1, 0});

    glm::vec3 transform_point(const glm::vec3& local) const;
    glm::vec3 inverse_transform_point(const glm::vec3& world) const;
    glm::vec3 transform_direction(const glm::vec3& local) const { return rotation() * local; }

    // Marks this object's cached world placement, and its subtree's, stale.
    // The local fields and a change of parent call it.
    void mark_changed();

  private:
    enum : uint8_t { kMatrix = 1, kRotation = 2, kScale = 4, kInverse = 8 };
    void update_world() const; // computes the world matrix and takes a new version

    GameObject* m_owner;
    // What is cached is valid, bit by bit. A bit is only ever set while the
    // parent's is set, so a stale object has a stale subtree.
    mutable uint8_t m_valid = 0;
    mutable uint64_t m_version = 0;
    mutable glm::mat4 m_world{1.f};
    mutable glm::mat4 m_inverse{1.f};
    mutable glm::quat m_world_rotation{1.f, 0.f, 0.f, 0.f};
    mutable glm::vec3 m_world_scale{1.f};
};

// Writing the value a field already holds changes nothing, so the caches stay
// (an object held in place every frame does not look moved).
inline TransformVec3& TransformVec3::operator=(const glm::vec3& v) {
    if (v == m_value) return *this;
    m_value = v;
    m_owner->mark_changed();
    return *this;
}

inline TransformQuat& TransformQuat::operator=(const glm::quat& q) {
    if (q == m_value) return *this;
    m_value = q;
    m_owner->mark_changed();
    return *this;
}

// Euler helpers with the convention above.
glm::quat euler_to_quat(const glm::vec3& degrees);
glm::vec3 quat_to_euler(const glm::quat& q); // each angle in [0, 360)
glm::quat look_rotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

} // namespace eng
