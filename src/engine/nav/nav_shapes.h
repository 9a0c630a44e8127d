// What the navigation mesh is made of. Boxes are in the object's local space
// (before its scale) and follow its rotation.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/object.h"

namespace eng {

class NavMesh;

// Ground that agents walk on: the top of the box (slopes up to the agent's
// limit count too). Changing the set of walkables rebuilds the mesh.
class NavWalkable : public Component {
  public:
    NavWalkable() = default;
    explicit NavWalkable(glm::vec3 size, glm::vec3 center = glm::vec3(0.f)) : center(center), size(size) {}
    glm::vec3 center{0.f};
    glm::vec3 size{1.f};

    void on_enable() override;
    void on_disable() override;
};

// A fixed box cut out of the mesh when it is built (with the agent's clearance).
class NavStaticObstacle : public Component {
  public:
    NavStaticObstacle() = default;
    explicit NavStaticObstacle(glm::vec3 size, glm::vec3 center = glm::vec3(0.f))
        : center(center), size(size) {}
    glm::vec3 center{0.f};
    glm::vec3 size{1.f};

    void on_enable() override;
    void on_disable() override;
};

// A box agents walk around while it is enabled (a standing character, a parked
// car). It follows its object; the mesh is re-cut when it moves or turns
// noticeably. Only the turn about the vertical axis is used.
class NavObstacle : public Component {
  public:
    NavObstacle() = default;
    explicit NavObstacle(glm::vec3 size, glm::vec3 center = glm::vec3(0.f)) : center(center), size(size) {}
    glm::vec3 center{0.f};
    glm::vec3 size{1.f};

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

  private:
    friend class NavMesh;
    NavMesh* m_nav = nullptr; // the mesh it is registered with
    unsigned int m_ref = 0;   // tile-cache obstacle, 0 if none
    bool m_off_mesh = false;  // placed where it touches no tile, so kept out of the cache
    bool m_pending = false;   // the cut below is decided but not yet in the tile cache
    uint64_t m_build = 0;     // the mesh build the obstacle was cut into
    glm::vec3 m_placed{0.f};  // where it was cut: centre, half size and turn
    glm::vec3 m_placed_half{0.f};
    float m_placed_yaw = 0.f;
    uint64_t m_seen_version = 0; // the placement and shape the last decision was taken on
    glm::vec3 m_seen_center{0.f}, m_seen_size{0.f};
};

} // namespace eng
