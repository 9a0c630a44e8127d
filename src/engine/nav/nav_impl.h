// Inside the navigation mesh (Detour). Only navigation sources include this.
#pragma once
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <vector>

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_shapes.h"

namespace eng {

namespace detail {

// Tile layers are small and built in memory: kept as they are.
struct CopyCompressor : dtTileCacheCompressor {
    int maxCompressedSize(const int size) override { return size; }
    dtStatus compress(const unsigned char* in, const int size, unsigned char* out, const int max,
                      int* out_size) override;
    dtStatus decompress(const unsigned char* in, const int size, unsigned char* out, const int max,
                        int* out_size) override;
};

struct WalkFlags : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) override;
};

inline constexpr unsigned short kWalkFlag = 1;
inline constexpr int kMaxPath = 256;

struct AgentState {
    NavMesh* nav = nullptr; // the mesh it is registered with
    dtPathCorridor corridor;
    bool placed = false;
    uint64_t placed_version = 0; // mesh version the corridor belongs to
    bool has_path = false;
    bool partial = false;
    glm::vec3 requested{0.f}; // what set_destination asked for (re-plans use it)
    glm::vec3 target{0.f};    // the end of the path on the mesh
    glm::vec3 written{0.f};   // where the agent last put its object
    glm::vec3 steering{0.f};
    glm::vec3 velocity{0.f};
    float speed = 0.f;
    float remaining = 0.f;
    float stuck = 0.f; // seconds of making (almost) no headway
    std::vector<glm::vec3> corners;
};

} // namespace detail

struct NavMesh::Impl {
    ~Impl();
    void clear();

    dtNavMesh* mesh = nullptr;
    dtTileCache* cache = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    dtTileCacheAlloc alloc;
    detail::CopyCompressor compressor;
    detail::WalkFlags walk_flags;

    bool dirty = true;
    uint64_t build = 0;   // counts builds
    uint64_t version = 1; // counts any change of the mesh
    double build_ms = 0.0;
    float agent_radius = 0.f, agent_climb = 0.f; // of the current mesh

    std::vector<detail::WalkTop> tops;

    std::vector<NavAgent*> agents;
    std::vector<NavObstacle*> obstacles;
    std::vector<unsigned int> lifted; // obstacles to take out at the next flush
    int lifted_cuts = 0;              // cuts removed since the obstacles were last placed

    // Nearest polygon within half extents, with the point's exact height; false if none.
    bool nearest(const glm::vec3& p, const glm::vec3& half, dtPolyRef& ref, glm::vec3& on_mesh) const;
    // The height of the walkable surface at a point the mesh puts at mesh.y.
    float surface_height(const glm::vec3& mesh) const;
};

namespace detail {
bool build_nav_mesh(NavMesh::Impl& im, const NavSettings& s, const NavGeometry& g);
// Threads that voxelize `tiles` tiles: one per core the process may use, at most 8.
int build_workers(int tiles);
} // namespace detail

} // namespace eng
