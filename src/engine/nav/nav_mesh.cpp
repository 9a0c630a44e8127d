#include "engine/nav/nav_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/nav/nav_impl.h"
#include "engine/world.h"

namespace eng {

namespace {

// Whether the cache would cut a box obstacle into any of its tiles. The cache
// only finishes removing an obstacle when it rebuilds a tile, and rebuilds the
// tiles the obstacle touches: one that touches none (a car on the road) would
// never be freed, and re-cutting it as it moves would use up the pool.
bool touches_tiles(const dtTileCache& cache, const float* center, const float* half) {
    dtTileCacheObstacle probe{};
    probe.type = DT_OBSTACLE_ORIENTED_BOX;
    std::copy(center, center + 3, probe.orientedBox.center);
    std::copy(half, half + 3, probe.orientedBox.halfExtents);
    float lo[3], hi[3];
    cache.getObstacleBounds(&probe, lo, hi); // the bounds the cache itself will use
    dtCompressedTileRef tiles[DT_MAX_TOUCHED_TILES];
    int n = 0;
    cache.queryTiles(lo, hi, tiles, &n, DT_MAX_TOUCHED_TILES);
    return n > 0;
}

} // namespace

NavMesh::Impl::~Impl() {
    clear();
}

void NavMesh::Impl::clear() {
    dtFreeNavMeshQuery(query);
    dtFreeTileCache(cache);
    dtFreeNavMesh(mesh);
    query = nullptr;
    cache = nullptr;
    mesh = nullptr;
    lifted.clear();
    lifted_cuts = 0;
    tops.clear();
}

bool NavMesh::Impl::nearest(const glm::vec3& p, const glm::vec3& half, dtPolyRef& ref,
                            glm::vec3& on_mesh) const {
    ref = 0;
    if (!query) return false;
    float pt[3] = {p.x, p.y, p.z}, ext[3] = {half.x, half.y, half.z}, out[3];
    if (dtStatusFailed(query->findNearestPoly(pt, ext, &filter, &ref, out)) || !ref) return false;
    on_mesh = {out[0], out[1], out[2]};
    on_mesh.y = surface_height(on_mesh);
    return true;
}

float NavMesh::Impl::surface_height(const glm::vec3& p) const {
    return detail::surface_height(tops, agent_climb, p);
}

NavMesh::NavMesh() : m(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() {
    for (NavObstacle* o : m->obstacles)
        o->m_nav = nullptr;
    for (NavAgent* a : m->agents)
        a->m->nav = nullptr;
}

void NavMesh::on_scene_unload(Scene&) {
    m->dirty = true;
}
void NavMesh::mark_dirty() {
    m->dirty = true;
}
bool NavMesh::dirty() const {
    return m->dirty;
}
double NavMesh::last_build_ms() const {
    return m->build_ms;
}
uint64_t NavMesh::version() const {
    return m->version;
}

bool NavMesh::rebuild() {
    m->dirty = false;
    ++m->build;
    ++m->version;
    bool ok = detail::build_nav_mesh(*m, settings, detail::gather_geometry());
    if (ok) log::info("Navigation mesh built in " + std::to_string(static_cast<int>(m->build_ms)) + " ms");
    return ok;
}

bool NavMesh::ready() {
    if (m->dirty) rebuild();
    return m->mesh != nullptr;
}

void NavMesh::post_update() {
    if (m->agents.empty() && m->obstacles.empty()) return;
    if (!ready()) return;
    if (m->agents.empty()) {
        // Nothing walks this frame: decide the cuts now (so they happen where they
        // would have), and cut the tiles when something next reads the mesh.
        place_obstacles();
        return;
    }
    flush_obstacles();
    const float dt = world().time().delta_time;
    auto agents = m->agents; // an agent may be disabled while others move
    for (NavAgent* a : agents)
        if (std::find(m->agents.begin(), m->agents.end(), a) != m->agents.end()) a->step(dt);
}

// ---- obstacles ------------------------------------------------------------------------

void NavMesh::add(NavObstacle& o) {
    if (o.m_nav) return;
    o.m_nav = this;
    o.m_seen_version = 0; // decided afresh
    m->obstacles.push_back(&o);
}

void NavMesh::remove(NavObstacle& o) {
    if (o.m_nav != this) return;
    o.m_nav = nullptr;
    std::erase(m->obstacles, &o);
    const bool this_build = o.m_build == m->build;
    if (this_build && !o.m_off_mesh && (o.m_ref || o.m_pending)) ++m->lifted_cuts; // its cut goes
    if (o.m_ref && this_build) m->lifted.push_back(o.m_ref);
    o.m_ref = 0;
    o.m_off_mesh = false;
    o.m_pending = false;
}

// Each obstacle is cut again when it has moved by 0.1, grown by 0.05 or turned by
// 5 degrees since its last cut. The decision is taken every frame; carrying it
// into the tile cache can wait, since a tile is rebuilt from its own layer and
// the obstacles over it, whatever came before.
void NavMesh::place_obstacles() {
    if (m->dirty) rebuild();
    if (!m->cache) return;
    bool changed = m->lifted_cuts > 0;
    m->lifted_cuts = 0;
    for (NavObstacle* o : m->obstacles) {
        Transform& t = o->transform();
        // Nothing to decide for an obstacle that has not moved or changed since it was last looked at.
        const uint64_t version = t.world_version();
        if (o->m_build == m->build && version == o->m_seen_version && o->center == o->m_seen_center &&
            o->size == o->m_seen_size)
            continue;
        o->m_seen_version = version;
        o->m_seen_center = o->center;
        o->m_seen_size = o->size;
        glm::vec3 c = t.transform_point(o->center);
        glm::vec3 half = glm::abs(o->size * t.lossy_scale()) * 0.5f;
        // The cache cuts exactly the box; agents keep their clearance from it.
        half.x += m->agent_radius;
        half.z += m->agent_radius;
        half.y += 0.5f * m->agent_climb;
        c.y -= 0.5f * m->agent_climb;
        glm::vec3 f = t.rotation() * glm::vec3(0, 0, 1);
        float yaw = std::atan2(f.x, f.z);
        if (!std::isfinite(c.x + c.y + c.z + half.x + half.y + half.z + yaw)) continue; // a broken placement
        if (o->m_build != m->build) o->m_ref = 0, o->m_pending = false; // a ref into an older cache
        // Cut into the mesh: in the cache, or decided and on its way.
        const bool cut = !o->m_off_mesh && (o->m_ref || o->m_pending);
        bool current = (cut || o->m_off_mesh) && o->m_build == m->build;
        if (current && glm::distance(c, o->m_placed) < 0.1f &&
            glm::distance(half, o->m_placed_half) < 0.05f &&
            std::abs(std::remainder(yaw - o->m_placed_yaw, 2.f * glm::pi<float>())) < glm::radians(5.f))
            continue;
        if (current && cut) changed = true; // the old cut goes
        float cc[3] = {c.x, c.y, c.z}, hh[3] = {half.x, half.y, half.z};
        o->m_off_mesh = !touches_tiles(*m->cache, cc, hh);
        o->m_pending = true;
        if (!o->m_off_mesh) changed = true; // the new cut comes
        o->m_build = m->build;
        o->m_placed = c;
        o->m_placed_half = half;
        o->m_placed_yaw = yaw;
    }
    if (changed) ++m->version;
}

void NavMesh::flush_obstacles() {
    place_obstacles();
    if (!m->cache) return;
    int pending = 0;
    auto settle = [&] { // the cache takes a limited number of requests between updates
        bool done = false;
        for (int i = 0; i < 4096 && !done; ++i)
            if (dtStatusFailed(m->cache->update(0.f, m->mesh, &done))) break;
        pending = 0;
    };
    bool changed = false;
    for (unsigned int ref : m->lifted) {
        m->cache->removeObstacle(ref);
        changed = true;
        if (++pending >= 32) settle();
    }
    m->lifted.clear();
    for (NavObstacle* o : m->obstacles) {
        if (!o->m_pending) continue;
        o->m_pending = false;
        if (o->m_ref) {
            m->cache->removeObstacle(o->m_ref);
            o->m_ref = 0;
            changed = true;
            ++pending;
        }
        if (pending >= 32) settle();
        if (o->m_off_mesh) continue;
        float cc[3] = {o->m_placed.x, o->m_placed.y, o->m_placed.z};
        float hh[3] = {o->m_placed_half.x, o->m_placed_half.y, o->m_placed_half.z};
        if (dtStatusFailed(m->cache->addBoxObstacle(cc, hh, o->m_placed_yaw, &o->m_ref))) {
            log::error("Navigation obstacle '" + o->game_object().name + "' could not be added");
            o->m_ref = 0;
        }
        changed = true;
        ++pending;
    }
    if (changed) settle();
}

// ---- agents ---------------------------------------------------------------------------

void NavMesh::add(NavAgent& a) {
    if (std::find(m->agents.begin(), m->agents.end(), &a) == m->agents.end()) m->agents.push_back(&a);
}

void NavMesh::remove(NavAgent& a) {
    std::erase(m->agents, &a);
}

// ---- queries --------------------------------------------------------------------------

std::vector<glm::vec3> NavMesh::find_path(glm::vec3 from, glm::vec3 to) {
    std::vector<glm::vec3> out;
    if (!ready()) return out;
    flush_obstacles();
    dtPolyRef a, b;
    glm::vec3 pa, pb;
    if (!m->nearest(from, detail::kAgentExtents, a, pa) || !m->nearest(to, detail::kAgentExtents, b, pb))
        return out;
    dtPolyRef path[detail::kMaxPath];
    int n = 0;
    dtStatus st = m->query->findPath(a, b, &pa.x, &pb.x, &m->filter, path, &n, detail::kMaxPath);
    if (dtStatusFailed(st) || n == 0 || path[n - 1] != b || (st & DT_PARTIAL_RESULT)) return out;
    float corners[3 * detail::kMaxPath];
    int nc = 0;
    if (dtStatusFailed(m->query->findStraightPath(&pa.x, &pb.x, path, n, corners, nullptr, nullptr, &nc,
                                                  detail::kMaxPath)))
        return out;
    for (int i = 0; i < nc; ++i) {
        glm::vec3 c(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
        c.y = m->surface_height(c);
        out.push_back(c);
    }
    return out;
}

std::optional<glm::vec3> NavMesh::sample_position(glm::vec3 p, float max_distance) {
    if (!(max_distance > 0.f) || !ready()) return std::nullopt;
    flush_obstacles();
    dtPolyRef ref;
    glm::vec3 q;
    if (!m->nearest(p, glm::vec3(max_distance), ref, q) || glm::distance(p, q) > max_distance)
        return std::nullopt;
    return q;
}

} // namespace eng
