// Placement of a scene object: local position, rotation and scale relative to
// its parent. Axes: +X right, +Y up, +Z forward (the view looks along +Z).
// Euler angles are in degrees and apply Z, then X, then Y (yaw last), so
// positive X pitches the view down and positive Y turns it right.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : m_owner(&owner) {}

    glm::vec3 local_position{0.f};
    glm::quat local_rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 local_scale{1.f};

    GameObject& game_object() const { return *m_owner; }
    Transform* parent() const;

    glm::mat4 local_matrix() const;
    glm::mat4 world_matrix() const;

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

  private:
    GameObject* m_owner;
};

// Euler helpers with the convention above.
glm::quat euler_to_quat(const glm::vec3& degrees);
glm::vec3 quat_to_euler(const glm::quat& q); // each angle in [0, 360)
glm::quat look_rotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

} // namespace eng
