// A walker on the navigation mesh. After the per-frame handlers it moves its
// object along its path (accelerating, braking towards the end, turning its
// object towards where it walks) and keeps it on the mesh. Paths are computed
// at once; when obstacles change the mesh the agent re-plans by itself.
#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/object.h"

namespace eng {

namespace detail {
struct AgentState;
}

class NavAgent : public Component {
  public:
    NavAgent();
    ~NavAgent() override;

    float speed = 3.5f;            // units per second
    float angular_speed = 120.f;   // degrees per second; 0 leaves the rotation alone
    float acceleration = 8.f;      // units per second squared, also used for braking
    float stopping_distance = 0.f; // stop this far (along the path) before the destination
    float radius = 0.5f;           // the agent's size (the mesh's clearance is NavSettings::agent_radius)
    bool auto_braking = true;
    bool is_stopped = false; // holds the agent where it is, keeping its path

    // Plans a path to the point of the mesh nearest to p (within 2 units across,
    // 4 up or down). When p cannot be reached the agent walks to the reachable
    // point closest to it (path_partial). False when there is no mesh, the
    // agent or p is off it, or the agent is disabled.
    bool set_destination(glm::vec3 p);
    glm::vec3 destination() const;
    void reset_path();
    // Puts the agent at the mesh point nearest to p, dropping its path.
    bool warp(glm::vec3 p);

    bool has_path() const;
    bool path_pending() const { return false; } // paths are computed at once
    bool path_partial() const;
    bool is_on_nav_mesh() const;
    // Along the path from the agent to the end of its path (0 without a path).
    float remaining_distance() const;
    // The next corner of the path the agent heads for.
    glm::vec3 steering_target() const;
    glm::vec3 velocity() const;

    void on_enable() override;
    void on_disable() override;

    // Called by the NavMesh once per frame.
    void step(float dt);

  private:
    friend class NavMesh;
    bool place();
    bool plan();
    void look_ahead();
    std::unique_ptr<detail::AgentState> m;
};

} // namespace eng
