// The navigation mesh (Recast/Detour), reached through world().service<NavMesh>().
//
// It is built from the boxes of NavWalkable components, minus the boxes of
// NavStaticObstacle components and of BoxColliders flagged `carve`, for an
// agent of the size in `settings`. Building happens on the first query (or
// agent step) after the walkable set changed or a scene was unloaded, or on
// rebuild(). NavObstacle components cut holes into it while they are enabled;
// agents re-plan around them.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/system.h"

namespace eng {

class NavAgent;
class NavObstacle;

struct NavSettings {
    float cell_size = 0.2f;    // horizontal voxel size
    float cell_height = 0.05f; // vertical voxel size
    float agent_radius = 0.4f; // walls and obstacles keep this clearance
    float agent_height = 1.8f;
    float agent_climb = 0.4f; // highest step between walkable surfaces
    float agent_slope = 45.f; // steepest walkable slope, degrees
    int tile_size = 64;       // cells per tile side (a moved obstacle rebuilds its tiles)
};

class NavMesh : public System {
  public:
    NavMesh();
    ~NavMesh() override;

    void post_update() override; // obstacles, then agents move
    void on_scene_unload(Scene&) override;

    NavSettings settings;

    // Builds now; false when nothing walkable is in the loaded scenes.
    bool rebuild();
    // Builds if stale; true when a mesh exists.
    bool ready();
    // The walkable set changed (walkables and carving colliders call this).
    void mark_dirty();
    bool dirty() const;

    // Corners of the shortest path, starting at `from` and ending at `to`, both
    // moved onto the mesh (within 2 units across, 4 up or down). Empty when
    // either end is off the mesh or `to` cannot be reached from `from`.
    std::vector<glm::vec3> find_path(glm::vec3 from, glm::vec3 to);
    // The nearest point of the mesh within max_distance of p.
    std::optional<glm::vec3> sample_position(glm::vec3 p, float max_distance);

    double last_build_ms() const;
    // Changes whenever the mesh changes (rebuilds, obstacles carved or lifted).
    uint64_t version() const;

    // ---- used by agents and obstacles
    void add(NavAgent& a);
    void remove(NavAgent& a);
    void add(NavObstacle& o);
    void remove(NavObstacle& o);
    void flush_obstacles();
    // Decides each obstacle's cut as flush_obstacles does, but leaves the tile
    // cache to the next flush (frames without agents, where nothing reads the mesh).
    void place_obstacles();

    struct Impl;
    Impl& impl() { return *m; }

  private:
    std::unique_ptr<Impl> m;
};

} // namespace eng
