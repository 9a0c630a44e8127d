// Builds the tiled navigation mesh: each tile's walkable boxes are voxelized,
// static obstacles are cut out before the agent's clearance is eroded, and the
// result is kept in a tile cache so that moving obstacles only rebuild their tiles.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/log.h"
#include "engine/nav/nav_impl.h"
#include "engine/physics/collider.h"
#include "engine/world.h"

namespace eng::detail {

// A plain copy. maxCompressedSize returns the input size, so a buffer sized by it just fits. Input
// larger than max fails before anything is written, and out_size is then left as it was.
dtStatus CopyCompressor::compress(const unsigned char* in, const int size, unsigned char* out, const int max,
                                  int* out_size) {
    if (size > max) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(out, in, static_cast<size_t>(size));
    *out_size = size;
    return DT_SUCCESS;
}

dtStatus CopyCompressor::decompress(const unsigned char* in, const int size, unsigned char* out,
                                    const int max, int* out_size) {
    if (size > max) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(out, in, static_cast<size_t>(size));
    *out_size = size;
    return DT_SUCCESS;
}

// Gives every polygon outside the null area the flag that build_nav_mesh makes the query filter
// ask for. A polygon left at 0 shares no bit with the include flags, so queries pass it by.
void WalkFlags::process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) {
    for (int i = 0; i < params->polyCount; ++i)
        flags[i] = areas[i] != DT_TILECACHE_NULL_AREA ? kWalkFlag : 0;
}

namespace {

// The input of one build, shared by all its worker threads. It only refers to the settings and the
// geometry, so both must outlive it. The constructor leaves cfg unset: build_nav_mesh has to fill
// it before layers() runs.
struct Tiler {
    const NavSettings& s;
    const NavGeometry& g;
    rcConfig cfg;
    // Run parallel to g.walkables and g.obstacles: index i here is the box at index i there.
    std::vector<std::pair<glm::vec3, glm::vec3>> walk_bounds, cut_bounds;

    Tiler(const NavSettings& s, const NavGeometry& g) : s(s), g(g) {
        for (auto& b : g.walkables) {
            glm::vec3 lo, hi;
            bounds(b, lo, hi);
            walk_bounds.emplace_back(lo, hi);
        }
        for (auto& b : g.obstacles) {
            glm::vec3 lo, hi;
            bounds(b, lo, hi);
            cut_bounds.emplace_back(lo, hi);
        }
    }

    // Compares x and z only, and boxes that merely touch the area count. Height plays no part.
    static bool overlaps_xz(const std::pair<glm::vec3, glm::vec3>& b, const float* lo, const float* hi) {
        return b.first.x <= hi[0] && b.second.x >= lo[0] && b.first.z <= hi[2] && b.second.z >= lo[2];
    }

    // Voxelizes one tile into tile-cache layers; returns false on failure. Runs on
    // several threads at once: it only reads the geometry.
    bool layers(int tx, int ty, std::vector<std::pair<unsigned char*, int>>& out) {
        // One context per call, with logging and timers off, so threads share no Recast state.
        rcContext ctx(false);
        CopyCompressor comp;
        rcConfig t = cfg;
        const float tile_world = cfg.tileSize * cfg.cs;
        // The tile's own square, widened by the border on each side. With cells of 0.25, a tile
        // size of 64 and a border of 5, tile 1 spans 16 to 32 from the origin and is voxelized
        // from 14.75 to 33.25: 18.5 units, which are the 74 cells of cfg.width.
        t.bmin[0] = cfg.bmin[0] + tx * tile_world - cfg.borderSize * cfg.cs;
        t.bmin[2] = cfg.bmin[2] + ty * tile_world - cfg.borderSize * cfg.cs;
        t.bmax[0] = cfg.bmin[0] + (tx + 1) * tile_world + cfg.borderSize * cfg.cs;
        t.bmax[2] = cfg.bmin[2] + (ty + 1) * tile_world + cfg.borderSize * cfg.cs;

        // Held with Recast's own free function, so that each early return below releases it.
        std::unique_ptr<rcHeightfield, void (*)(rcHeightfield*)> hf(rcAllocHeightfield(), rcFreeHeightField);
        if (!hf || !rcCreateHeightfield(&ctx, *hf, t.width, t.height, t.bmin, t.bmax, t.cs, t.ch))
            return false;
        float verts[24];
        int tris[36];
        unsigned char areas[12];
        bool any = false;
        for (size_t i = 0; i < g.walkables.size(); ++i) {
            if (!overlaps_xz(walk_bounds[i], t.bmin, t.bmax)) continue;
            box_triangles(g.walkables[i], verts, tris);
            // Recast only sets the entries of triangles flat enough to walk on and leaves the
            // others alone, so marks from the previous box must be wiped. Steep faces are still
            // rasterized, as solid but not walkable.
            std::memset(areas, 0, sizeof(areas));
            rcMarkWalkableTriangles(&ctx, t.walkableSlopeAngle, verts, 8, tris, 12, areas);
            if (!rcRasterizeTriangles(&ctx, verts, 8, tris, areas, 12, *hf, t.walkableClimb)) return false;
            any = true;
        }
        // A tile no walkable box reaches is not a failure: it just adds no layers.
        if (!any) return true;
        // The order matters: this pass makes low steps walkable, while the next two only take
        // walkability away. Run later, it could bring back spans they had ruled out.
        rcFilterLowHangingWalkableObstacles(&ctx, t.walkableClimb, *hf);
        rcFilterLedgeSpans(&ctx, t.walkableHeight, t.walkableClimb, *hf);
        rcFilterWalkableLowHeightSpans(&ctx, t.walkableHeight, *hf);

        std::unique_ptr<rcCompactHeightfield, void (*)(rcCompactHeightfield*)> chf(
            rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
        if (!chf || !rcBuildCompactHeightfield(&ctx, t.walkableHeight, t.walkableClimb, *hf, *chf))
            return false;
        // The compact field holds what the remaining steps need, so the larger one is freed early;
        // several threads may each hold one.
        hf.reset();
        // Cut obstacles first so that erosion keeps the agent's clearance around them too.
        float outline[3 * 16];
        for (size_t i = 0; i < g.obstacles.size(); ++i) {
            if (!overlaps_xz(cut_bounds[i], t.bmin, t.bmax)) continue;
            int n = footprint(g.obstacles[i], outline);
            // A box with no area from above gives fewer than three points and cuts nothing. The
            // cut starts one climb below the box: with a climb of 0.3, a box whose underside is at
            // 0.2 cuts from -0.1 and so still removes the floor at 0.
            if (n >= 3)
                rcMarkConvexPolyArea(&ctx, outline, n, cut_bounds[i].first.y - s.agent_climb,
                                     cut_bounds[i].second.y, RC_NULL_AREA, *chf);
        }
        if (!rcErodeWalkableArea(&ctx, t.walkableRadius, *chf)) return false;

        // Floors above one another, such as a bridge and the ground below it, come out as separate
        // layers of the same tile.
        std::unique_ptr<rcHeightfieldLayerSet, void (*)(rcHeightfieldLayerSet*)> lset(
            rcAllocHeightfieldLayerSet(), rcFreeHeightfieldLayerSet);
        if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, t.borderSize, t.walkableHeight, *lset))
            return false;
        for (int i = 0; i < lset->nlayers; ++i) {
            const rcHeightfieldLayer& layer = lset->layers[i];
            dtTileCacheLayerHeader header{};
            header.magic = DT_TILECACHE_MAGIC;
            header.version = DT_TILECACHE_VERSION;
            header.tx = tx;
            header.ty = ty;
            header.tlayer = i;
            std::memcpy(header.bmin, layer.bmin, sizeof(header.bmin));
            std::memcpy(header.bmax, layer.bmax, sizeof(header.bmax));
            // These fit into a byte because a layer is one tile wide without its border, and
            // build_nav_mesh limits tile_size to 128.
            header.width = static_cast<unsigned char>(layer.width);
            header.height = static_cast<unsigned char>(layer.height);
            header.minx = static_cast<unsigned char>(layer.minx);
            header.maxx = static_cast<unsigned char>(layer.maxx);
            header.miny = static_cast<unsigned char>(layer.miny);
            header.maxy = static_cast<unsigned char>(layer.maxy);
            header.hmin = static_cast<unsigned short>(layer.hmin);
            header.hmax = static_cast<unsigned short>(layer.hmax);
            // Allocated by Detour and handed on through out. The caller must free it or give it to
            // the cache, also when a later layer fails and this returns false.
            unsigned char* data = nullptr;
            int size = 0;
            if (dtStatusFailed(dtBuildTileCacheLayer(&comp, &header, layer.heights, layer.areas, layer.cons,
                                                     &data, &size)))
                return false;
            out.emplace_back(data, size);
        }
        return true;
    }
};

// The smallest power of two not below v: 100 gives 128, and both 0 and 1 give 1.
unsigned next_pow2(unsigned v) {
    unsigned p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

// The logarithm rounded down: 128 gives 7, and 0 gives 0.
unsigned ilog2(unsigned v) {
    unsigned r = 0;
    while (v >>= 1)
        ++r;
    return r;
}

// The cores this process may run on (taskset, cgroups' cpusets), at least one.
int allowed_cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
    // Reached when the affinity call fails. hardware_concurrency may return 0 when it does not
    // know, hence the lower limit.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Voxelizes all tiles (in parallel) and hands their layers to the cache in tile order.
bool voxelize(Tiler& tiler, int tw, int th, dtTileCache& cache) {
    const int tiles = tw * th;
    if (tiles <= 0) return true;
    std::vector<std::vector<std::pair<unsigned char*, int>>> layers(static_cast<size_t>(tiles));
    // Char and not bool: vector<bool> packs neighbours into one word, and threads writing adjacent
    // tiles would then race.
    std::vector<char> ok(static_cast<size_t>(tiles), 1);
    std::atomic<int> next{0};
    auto work = [&] {
        // The shared counter hands out each tile index once, so every thread writes only to slots
        // of its own. Indices run row by row: with tw = 5, index 7 is tile 2,1.
        for (int i = next++; i < tiles; i = next++)
            ok[size_t(i)] = tiler.layers(i % tw, i / tw, layers[size_t(i)]);
    };
    const int threads = build_workers(tiles);
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread does its share through work() below.
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (auto& t : pool)
        t.join();

    bool all = std::all_of(ok.begin(), ok.end(), [](char c) { return c != 0; });
    // After the joins only this thread touches the cache, and tile order keeps the result
    // independent of thread timing. An added layer belongs to the cache; one it refuses, or all of
    // them when any tile failed, must be freed here. A refused layer is logged but does not fail
    // the build.
    for (int i = 0; i < tiles; ++i)
        for (auto [data, size] : layers[size_t(i)]) {
            if (all && dtStatusSucceed(cache.addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
                continue;
            dtFree(data);
            if (all)
                log::error("Navigation mesh: too many layers in tile " + std::to_string(i % tw) + "," +
                           std::to_string(i / tw));
        }
    return all;
}

} // namespace

// More threads than cores would only take turns.
int build_workers(int tiles) {
    // The inner max keeps the upper limit at 1 or more, as clamp needs. Sixteen cores and 3 tiles
    // give 3 threads; no tiles give 1.
    return std::clamp(allowed_cores(), 1, std::max(1, std::min(8, tiles)));
}

// Frees the old mesh before anything else, so after any false return there is no mesh at all.
// Moving obstacles are not part of the result: NavMesh::place_obstacles cuts them again because
// the build count has changed.
bool build_nav_mesh(NavMesh::Impl& im, const NavSettings& in, const NavGeometry& g) {
    auto t0 = std::chrono::steady_clock::now();
    im.clear();
    if (g.walkables.empty()) return false;

    NavSettings s = in; // keep the settings sane whatever was asked for
    // The order counts: the cell height limits the agent height from below (Recast needs at least
    // three cells), and the agent height limits the climb from above.
    s.cell_size = std::clamp(s.cell_size, 0.05f, 2.f);
    s.cell_height = std::clamp(s.cell_height, 0.01f, 1.f);
    s.agent_radius = std::clamp(s.agent_radius, 0.f, 10.f);
    s.agent_height = std::clamp(s.agent_height, 3.f * s.cell_height, 20.f);
    s.agent_climb = std::clamp(s.agent_climb, 0.f, s.agent_height);
    s.agent_slope = std::clamp(s.agent_slope, 0.f, 89.f);
    s.tile_size = std::clamp(s.tile_size, 16, 128);

    glm::vec3 lo(1e30f), hi(-1e30f);
    for (auto& b : g.walkables)
        for (auto& c : b.corners) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
    hi.y += s.agent_height;
    // Recast puts a flat surface's top at the next cell boundary above it. With the
    // grid shifted just below whole multiples of the cell height, surfaces at such
    // heights (0, 0.15 ...) come out where they are instead of one cell higher.
    lo.y = std::floor(lo.y / s.cell_height) * s.cell_height - s.cell_height + 0.02f * s.cell_height;

    Tiler tiler(s, g);
    rcConfig& cfg = tiler.cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cell_size;
    cfg.ch = s.cell_height;
    cfg.walkableSlopeAngle = s.agent_slope;
    // Height and radius round up and the climb rounds down, so the grid never allows more than the
    // agent can do. With cells 0.2 high, a height of 1.9 becomes 10 cells and a climb of 0.5
    // becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agent_climb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tile_size;
    // Erosion at a tile's edge must see what lies beyond it; without the border each seam would be
    // eroded like a wall.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + 2 * cfg.borderSize;
    cfg.height = cfg.tileSize + 2 * cfg.borderSize;
    // This corner is also the origin of the cache and the mesh below; all three must agree. With
    // cells 0.1 high and the lowest corner at 0, lo.y is -0.098: a floor at 0 lies 0.98 cells up,
    // is rounded to 1 and comes out at 0.002.
    std::memcpy(cfg.bmin, &lo, sizeof(cfg.bmin));
    std::memcpy(cfg.bmax, &hi, sizeof(cfg.bmax));

    int gw = 0, gh = 0;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gw, &gh);
    // Rounds up to whole tiles: 200 cells at 64 per tile make 4.
    const int tw = (gw + cfg.tileSize - 1) / cfg.tileSize, th = (gh + cfg.tileSize - 1) / cfg.tileSize;
    // Leaves room for four layers per tile on average. Tile and polygon index share 22 bits of a
    // reference: 5 by 5 tiles need 100 slots, rounded to 128, which takes 7 bits and leaves 15, or
    // 32768 polygons per tile.
    const unsigned max_tiles = next_pow2(static_cast<unsigned>(tw * th * 4));
    const unsigned tile_bits = std::min(ilog2(max_tiles), 14u);
    if (tw * th * 4 > (1 << 14)) {
        log::error("Navigation mesh: the walkable area is too large for its cell size");
        return false;
    }

    dtTileCacheParams tcp{};
    std::memcpy(tcp.orig, cfg.bmin, sizeof(tcp.orig));
    tcp.cs = cfg.cs;
    tcp.ch = cfg.ch;
    tcp.width = cfg.tileSize;
    tcp.height = cfg.tileSize;
    tcp.walkableHeight = s.agent_height;
    tcp.walkableRadius = s.agent_radius;
    tcp.walkableClimb = s.agent_climb;
    tcp.maxSimplificationError = cfg.maxSimplificationError;
    tcp.maxTiles = tw * th * 4;
    // Counts moving obstacles only, as static ones are already cut into the layers. Beyond this,
    // adding one fails and flush_obstacles logs it.
    tcp.maxObstacles = 256;

    dtNavMeshParams nmp{};
    std::memcpy(nmp.orig, cfg.bmin, sizeof(nmp.orig));
    nmp.tileWidth = cfg.tileSize * cfg.cs;
    nmp.tileHeight = cfg.tileSize * cfg.cs;
    nmp.maxTiles = static_cast<int>(max_tiles);
    nmp.maxPolys = 1 << (22 - tile_bits);

    im.cache = dtAllocTileCache();
    im.mesh = dtAllocNavMesh();
    im.query = dtAllocNavMeshQuery();
    // Each step runs only if those before it succeeded, so no null pointer is used. The cache
    // keeps pointers to alloc, compressor and walk_flags, which live in im and must outlast it.
    bool ok = im.cache && im.mesh && im.query &&
              dtStatusSucceed(im.cache->init(&tcp, &im.alloc, &im.compressor, &im.walk_flags)) &&
              dtStatusSucceed(im.mesh->init(&nmp)) && dtStatusSucceed(im.query->init(im.mesh, 4096));
    if (ok) ok = voxelize(tiler, tw, th, *im.cache);
    for (int y = 0; ok && y < th; ++y)
        for (int x = 0; x < tw; ++x)
            im.cache->buildNavMeshTilesAt(x, y, im.mesh);
    if (!ok) {
        log::error("Navigation mesh: building failed");
        im.clear();
        return false;
    }
    im.filter.setIncludeFlags(kWalkFlag);
    im.filter.setExcludeFlags(0);
    // The clamped values, not those asked for: place_obstacles widens its boxes by this radius,
    // and surface_height searches within this climb.
    im.agent_radius = s.agent_radius;
    im.agent_climb = s.agent_climb;
    im.tops = walk_tops(g, s.agent_slope);
    im.build_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return true;
}

} // namespace eng::detail
