// The navigation backend of the browser build: the same NavMesh and NavAgent
// as the desktop's Detour backend (nav_mesh.cpp, nav_agent.cpp, nav_builder.cpp),
// with the mesh built and queried by the navigation library's WebAssembly port,
// which the page loads beside the game (web/nav_port.js, globalThis.roadsideNav).
// Geometry, settings, obstacle cuts and exact heights are the desktop's; agents
// walk the corners of their path and plan again whenever the mesh changes.
#include <emscripten/val.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_shapes.h"
#include "engine/world.h"

namespace eng {

using emscripten::val;

namespace {
// Tolerance in world units for treating two positions as the same. It decides when a route is
// finished, when a corner coincides with the agent, and whether the object was moved from outside.
constexpr float kArrived = 1e-3f;

val port() {
    return val::global("roadsideNav");
}

// The view refers to the vector's own storage, so the vector must stay alive and keep its size
// until the port call returns.
template <class T> val js_array(const std::vector<T>& v) {
    // A view into the game's memory, copied by the port before it returns.
    return val(emscripten::typed_memory_view(v.size(), v.data()));
}

// Null or undefined is how the port reports "nothing found". It becomes an empty optional here, so
// callers test the optional and not the JS value.
std::optional<glm::vec3> to_point(const val& v) {
    if (v.isNull() || v.isUndefined()) return std::nullopt;
    return glm::vec3(v[0].as<float>(), v[1].as<float>(), v[2].as<float>());
}

} // namespace

namespace detail {
// What one agent remembers between steps. While `placed` is true, `at`, `written` and
// `placed_version` describe the last placement; while `has_path` is true, `corners` holds at least
// the target.
struct AgentState {
    NavMesh* nav = nullptr; // the mesh it is registered with
    bool placed = false;
    uint64_t placed_version = 0; // mesh version the position belongs to
    bool has_path = false;
    // Only meaningful together with has_path: step() ends a route by clearing has_path alone,
    // which is why path_partial() tests both.
    bool partial = false;
    glm::vec3 at{0.f};        // where the agent is on the mesh
    glm::vec3 requested{0.f}; // what set_destination asked for (re-plans use it)
    glm::vec3 target{0.f};    // the end of the path on the mesh
    glm::vec3 written{0.f};   // where the agent last put its object
    glm::vec3 steering{0.f};
    glm::vec3 velocity{0.f};
    // Kept apart from velocity because it is the speed that acceleration ramps up from step to
    // step, while velocity is the actual displacement over dt, height changes included.
    float speed = 0.f;
    float remaining = 0.f;
    std::vector<glm::vec3> corners; // still ahead, the last one is the target
};
} // namespace detail

// `build` and `version` answer different questions. An obstacle compares `build` to learn whether
// its cache reference still exists, and an agent compares `version` to learn whether its position
// and path need renewing.
struct NavMesh::Impl {
    bool built = false;
    bool dirty = true;
    uint64_t build = 0;   // counts builds
    uint64_t version = 1; // counts any change of the mesh
    double build_ms = 0.0;
    float agent_radius = 0.f, agent_climb = 0.f; // of the current mesh
    std::vector<detail::WalkTop> tops;
    std::vector<NavAgent*> agents;
    std::vector<NavObstacle*> obstacles;
    // Holds references of the current build only. clear() drops them, since they mean nothing to
    // the next mesh.
    std::vector<unsigned int> lifted; // obstacles to take out at the next flush
    int lifted_cuts = 0;              // cuts removed since the obstacles were last placed

    void clear() {
        if (built) port().call<void>("clear");
        built = false;
        lifted.clear();
        lifted_cuts = 0;
        tops.clear();
    }
    ~Impl() { clear(); }

    // Nearest mesh point within half extents, at the exact height of its face.
    std::optional<glm::vec3> nearest(const glm::vec3& p, const glm::vec3& half) const {
        // The port searches a box around p. Its height is then replaced by the one surface_height
        // works out from the walkable tops, so x and z come from the mesh and y from the geometry.
        if (!built) return std::nullopt;
        auto q = to_point(port().call<val>("nearest", p.x, p.y, p.z, half.x, half.y, half.z));
        if (q) q->y = detail::surface_height(tops, agent_climb, *q);
        return q;
    }

    struct Path {
        std::vector<glm::vec3> corners;
        glm::vec3 target;
        bool partial = false;
    };
    // Corner and target heights are left as the port gives them. find_path() and plan() correct
    // the ones they use.
    std::optional<Path> path(const glm::vec3& from, const glm::vec3& to) const {
        if (!built) return std::nullopt;
        const glm::vec3 e = detail::kAgentExtents;
        val r = port().call<val>("path", from.x, from.y, from.z, to.x, to.y, to.z, e.x, e.y, e.z);
        if (r.isNull() || r.isUndefined()) return std::nullopt;
        Path out;
        out.partial = r["partial"].as<bool>();
        // A result that is not null has to carry a target, as the optional is dereferenced
        // directly.
        out.target = *to_point(r["target"]);
        const std::vector<float> c = emscripten::convertJSArrayToNumberVector<float>(r["corners"]);
        // Corners arrive as flat x, y, z triples. The bound stops before an incomplete triple and
        // copes with an empty array: 7 floats give two corners, at i = 0 and i = 3.
        for (size_t i = 0; i + 2 < c.size(); i += 3)
            out.corners.emplace_back(c[i], c[i + 1], c[i + 2]);
        return out;
    }

    // Replaces the current mesh. The old one is cleared first, so a false result leaves no mesh at
    // all.
    bool build_mesh(const NavSettings& in, const detail::NavGeometry& g);
};

// The settings made sane and the tile grid laid out as the desktop's builder does,
// then the port voxelizes the tiles.
bool NavMesh::Impl::build_mesh(const NavSettings& in, const detail::NavGeometry& g) {
    auto t0 = std::chrono::steady_clock::now();
    // Comes before the empty check, so that losing the last walkable also removes the mesh built
    // from it.
    clear();
    if (g.walkables.empty()) return false;
    NavSettings s = in;
    s.cell_size = std::clamp(s.cell_size, 0.05f, 2.f);
    s.cell_height = std::clamp(s.cell_height, 0.01f, 1.f);
    s.agent_radius = std::clamp(s.agent_radius, 0.f, 10.f);
    // The order of the clamps matters: the lower bound uses the cell height already clamped, and
    // the climb below is limited by the height clamped here.
    s.agent_height = std::clamp(s.agent_height, 3.f * s.cell_height, 20.f);
    s.agent_climb = std::clamp(s.agent_climb, 0.f, s.agent_height);
    s.agent_slope = std::clamp(s.agent_slope, 0.f, 89.f);
    s.tile_size = std::clamp(s.tile_size, 16, 128);

    // Starts inside out, so the first corner replaces both bounds.
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (auto& b : g.walkables)
        for (auto& c : b.corners) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
    // Leaves headroom for an agent standing on the highest corner.
    hi.y += s.agent_height;
    // Surfaces at whole multiples of the cell height come out where they are
    // (see the desktop builder).
    lo.y = std::floor(lo.y / s.cell_height) * s.cell_height - s.cell_height + 0.02f * s.cell_height;

    // Rounded up so the clearance is never less than asked for: a radius of 0.5 with cells of 0.2
    // gives 3 cells, not 2.
    const int walkable_radius = static_cast<int>(std::ceil(s.agent_radius / s.cell_size));
    // Cells are rounded to the nearest and tiles are rounded up. With the default settings 50
    // units make 250 cells, and (250 + 63) / 64 gives 4 tiles.
    const int gw = static_cast<int>((hi.x - lo.x) / s.cell_size + 0.5f);
    const int gh = static_cast<int>((hi.z - lo.z) / s.cell_size + 0.5f);
    const int tw = (gw + s.tile_size - 1) / s.tile_size, th = (gh + s.tile_size - 1) / s.tile_size;
    // Four cache tiles are reserved per grid tile, so the limit of 16384 is reached by a grid of
    // 64 by 64 tiles, which still passes.
    if (tw * th * 4 > (1 << 14)) {
        log::error("Navigation mesh: the walkable area is too large for its cell size");
        return false;
    }
    // Rounds the tile count up to a power of two and counts its bits. Tile and polygon numbers
    // share 22 bits (see maxPolys): a 4 by 4 grid needs 64 tiles, so 6 bits, which leaves 16 bits
    // or 65536 polygons per tile.
    unsigned max_tiles = 1, tile_bits = 0;
    while (max_tiles < static_cast<unsigned>(tw * th * 4))
        max_tiles <<= 1, ++tile_bits;
    tile_bits = std::min(tile_bits, 14u);

    // Each box takes a fixed slot of 24 floats (8 corners) and 36 indices (12 triangles), so box i
    // is written at a known offset.
    std::vector<float> walk_verts(24 * g.walkables.size());
    std::vector<int> walk_tris(36 * g.walkables.size());
    for (size_t i = 0; i < g.walkables.size(); ++i)
        detail::box_triangles(g.walkables[i], &walk_verts[24 * i], &walk_tris[36 * i]);
    // Every footprint gets a slot of 48 floats whatever its number of points; cut_counts tells how
    // much of the slot is used, and the rest stays zero.
    std::vector<float> cut_verts(48 * g.obstacles.size(), 0.f), cut_heights;
    std::vector<int> cut_counts;
    for (size_t i = 0; i < g.obstacles.size(); ++i) {
        cut_counts.push_back(detail::footprint(g.obstacles[i], &cut_verts[48 * i]));
        glm::vec3 blo, bhi;
        detail::bounds(g.obstacles[i], blo, bhi);
        // Reaches one climb below the box, so ground slightly under an obstacle's bottom is cut as
        // well. The heights are stored as pairs, low then high.
        cut_heights.push_back(blo.y - s.agent_climb);
        cut_heights.push_back(bhi.y);
    }

    val c = val::object();
    c.set("cs", s.cell_size);
    c.set("ch", s.cell_height);
    c.set("walkableSlopeAngle", s.agent_slope);
    // Height rounds up and climb rounds down, so voxels never admit a lower ceiling or a higher
    // step than the settings do. With cells of 0.05, a height of 1.83 becomes 37 cells and a climb
    // of 0.42 becomes 8.
    c.set("walkableHeight", static_cast<int>(std::ceil(s.agent_height / s.cell_height)));
    c.set("walkableClimb", static_cast<int>(std::floor(s.agent_climb / s.cell_height)));
    c.set("walkableRadius", walkable_radius);
    // Each tile is voxelized with a margin wider than the agent's radius, so that shrinking the
    // walkable area by that radius comes out right at tile edges too.
    c.set("borderSize", walkable_radius + 3);
    c.set("tileSize", s.tile_size);
    c.set("maxSimplificationError", 1.3f);
    c.set("agentHeight", s.agent_height);
    c.set("agentRadius", s.agent_radius);
    c.set("agentClimb", s.agent_climb);
    val bmin = val::array(), bmax = val::array();
    for (int k = 0; k < 3; ++k) {
        bmin.call<void>("push", lo[k]);
        bmax.call<void>("push", hi[k]);
    }
    c.set("bmin", bmin);
    c.set("bmax", bmax);
    c.set("tilesX", tw);
    c.set("tilesY", th);
    c.set("cacheTiles", tw * th * 4);
    c.set("meshTiles", static_cast<int>(max_tiles));
    c.set("maxPolys", 1 << (22 - tile_bits));
    c.set("maxObstacles", 256);

    built = port().call<bool>("build", js_array(walk_verts), js_array(walk_tris), js_array(cut_verts),
                              js_array(cut_counts), js_array(cut_heights), c);
    if (!built) {
        log::error("Navigation mesh: building failed");
        return false;
    }
    // The clamped values are kept, not the ones in `settings`, because obstacle cuts and height
    // lookups must match the mesh that was really built.
    agent_radius = s.agent_radius;
    agent_climb = s.agent_climb;
    tops = detail::walk_tops(g, s.agent_slope);
    build_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return true;
}

// ---- the mesh ---------------------------------------------------------------------

NavMesh::NavMesh() : m(std::make_unique<Impl>()) {}
// Clears the back pointers, so a component that outlives the mesh does not reach for it when it is
// disabled later.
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

// The flag is cleared and the counters raised before building. A failed build is therefore not
// repeated on every query, and placements made on the old mesh count as stale either way.
bool NavMesh::rebuild() {
    m->dirty = false;
    ++m->build;
    ++m->version;
    bool ok = m->build_mesh(settings, detail::gather_geometry());
    if (ok) log::info("Navigation mesh built in " + std::to_string(static_cast<int>(m->build_ms)) + " ms");
    return ok;
}

bool NavMesh::ready() {
    if (m->dirty) rebuild();
    return m->built;
}

void NavMesh::post_update() {
    // With nobody registered a stale mesh is left stale until something asks for it.
    if (m->agents.empty() && m->obstacles.empty()) return;
    if (!ready()) return;
    if (m->agents.empty()) {
        place_obstacles();
        return;
    }
    // Cuts go in before any agent moves, so each step plans and walks on the current mesh.
    flush_obstacles();
    const float dt = world().time().delta_time;
    auto agents = m->agents; // an agent may be disabled while others move
    // The copy may hold agents that were removed during this loop. The pointer is looked up in the
    // live list before it is used.
    for (NavAgent* a : agents)
        if (std::find(m->agents.begin(), m->agents.end(), a) != m->agents.end()) a->step(dt);
}

void NavMesh::add(NavObstacle& o) {
    if (o.m_nav) return;
    o.m_nav = this;
    m->obstacles.push_back(&o);
}

void NavMesh::remove(NavObstacle& o) {
    if (o.m_nav != this) return;
    o.m_nav = nullptr;
    std::erase(m->obstacles, &o);
    const bool this_build = o.m_build == m->build;
    // Counts a cut that was decided but never reached the cache too. place_obstacles() raised the
    // version for it, so taking it back has to raise the version again.
    if (this_build && !o.m_off_mesh && (o.m_ref || o.m_pending)) ++m->lifted_cuts;
    // A reference from an earlier build vanished with that mesh and must not be sent to the new
    // one.
    if (o.m_ref && this_build) m->lifted.push_back(o.m_ref);
    o.m_ref = 0;
    o.m_off_mesh = false;
    o.m_pending = false;
}

// As the desktop's: a cut is redone when the obstacle moved by 0.1, grew by 0.05
// or turned by 5 degrees; the tile cache hears of it at the next flush.
void NavMesh::place_obstacles() {
    if (m->dirty) rebuild();
    if (!m->built) return;
    bool changed = m->lifted_cuts > 0;
    m->lifted_cuts = 0;
    for (NavObstacle* o : m->obstacles) {
        Transform& t = o->transform();
        glm::vec3 c = t.transform_point(o->center);
        // The absolute value keeps the half size positive under a mirrored scale.
        glm::vec3 half = glm::abs(o->size * t.lossy_scale()) * 0.5f;
        half.x += m->agent_radius;
        half.z += m->agent_radius;
        // Together with the shift of the centre below, this lowers the bottom by one climb and
        // leaves the top where it is: centre 0.9 and half height 0.9 with a climb of 0.4 become
        // 0.7 and 1.1, spanning -0.4 to 1.8.
        half.y += 0.5f * m->agent_climb;
        c.y -= 0.5f * m->agent_climb;
        glm::vec3 f = t.rotation() * glm::vec3(0, 0, 1);
        float yaw = std::atan2(f.x, f.z);
        // A sum is finite only if all its terms are, so one test covers them all. Such an obstacle
        // keeps its last decision.
        if (!std::isfinite(c.x + c.y + c.z + half.x + half.y + half.z + yaw)) continue;
        if (o->m_build != m->build) o->m_ref = 0, o->m_pending = false;
        const bool cut = !o->m_off_mesh && (o->m_ref || o->m_pending);
        bool current = (cut || o->m_off_mesh) && o->m_build == m->build;
        // Compared with the last cut, not the last frame, so slow drift adds up: at 0.04 per frame
        // the third frame re-cuts. The remainder wraps the turn, so going from 179 to -179 degrees
        // counts as 2 degrees.
        if (current && glm::distance(c, o->m_placed) < 0.1f &&
            glm::distance(half, o->m_placed_half) < 0.05f &&
            std::abs(std::remainder(yaw - o->m_placed_yaw, 2.f * glm::pi<float>())) < glm::radians(5.f))
            continue;
        // Moving an existing cut changes the mesh even when the new place is off it, because the
        // old hole closes.
        if (current && cut) changed = true;
        // The turned box's bounds, as the cache itself takes them.
        const float cs = std::abs(std::cos(yaw)), sn = std::abs(std::sin(yaw));
        // Half 1 by 0.5 turned by 90 degrees gives bounds of 0.5 by 1.
        const float ex = cs * half.x + sn * half.z, ez = sn * half.x + cs * half.z;
        o->m_off_mesh =
            !port().call<bool>("touches", c.x - ex, c.y - half.y, c.z - ez, c.x + ex, c.y + half.y, c.z + ez);
        // Set for a box off the mesh as well, so that the next flush takes its old cut out of the
        // cache.
        o->m_pending = true;
        if (!o->m_off_mesh) changed = true;
        o->m_build = m->build;
        o->m_placed = c;
        o->m_placed_half = half;
        o->m_placed_yaw = yaw;
    }
    // Raised once however many obstacles changed, and already when the cuts are decided. Anyone
    // reading the mesh must flush first, as the queries and post_update() do.
    if (changed) ++m->version;
}

void NavMesh::flush_obstacles() {
    place_obstacles();
    if (!m->built) return;
    val nav = port();
    int pending = 0;
    // Has the port work through the queued requests. They are counted in `pending` and settled in
    // batches; the count peaks at 33, when 32 are waiting after an add and the next obstacle first
    // removes its old cut.
    auto settle = [&] {
        nav.call<void>("settle");
        pending = 0;
    };
    bool changed = false;
    for (unsigned int ref : m->lifted) {
        nav.call<void>("remove", ref);
        changed = true;
        if (++pending >= 32) settle();
    }
    m->lifted.clear();
    for (NavObstacle* o : m->obstacles) {
        if (!o->m_pending) continue;
        o->m_pending = false;
        // The old cut goes before the new one is added, and before the off-mesh test, which would
        // otherwise leave it standing.
        if (o->m_ref) {
            nav.call<void>("remove", o->m_ref);
            o->m_ref = 0;
            changed = true;
            ++pending;
        }
        if (pending >= 32) settle();
        if (o->m_off_mesh) continue;
        const glm::vec3 c = o->m_placed, h = o->m_placed_half;
        o->m_ref = nav.call<unsigned int>("addBox", c.x, c.y, c.z, h.x, h.y, h.z, o->m_placed_yaw);
        // With no reference and nothing pending, place_obstacles() sees the obstacle as uncut and
        // tries again next time.
        if (!o->m_ref) log::error("Navigation obstacle '" + o->game_object().name + "' could not be added");
        changed = true;
        ++pending;
    }
    // Finishes the last batch, so queries made after the flush see all the cuts.
    if (changed) settle();
}

void NavMesh::add(NavAgent& a) {
    if (std::find(m->agents.begin(), m->agents.end(), &a) == m->agents.end()) m->agents.push_back(&a);
}

void NavMesh::remove(NavAgent& a) {
    std::erase(m->agents, &a);
}

std::vector<glm::vec3> NavMesh::find_path(glm::vec3 from, glm::vec3 to) {
    std::vector<glm::vec3> out;
    if (!ready()) return out;
    flush_obstacles();
    auto a = m->nearest(from, detail::kAgentExtents), b = m->nearest(to, detail::kAgentExtents);
    if (!a || !b) return out;
    auto p = m->path(*a, *b);
    // A path that only gets closer is refused here, whereas plan() accepts it and marks it
    // partial.
    if (!p || p->partial) return out;
    for (glm::vec3 c : p->corners) {
        c.y = detail::surface_height(m->tops, m->agent_climb, c);
        out.push_back(c);
    }
    return out;
}

std::optional<glm::vec3> NavMesh::sample_position(glm::vec3 p, float max_distance) {
    // Written as a negation so that NaN is refused along with zero and negative distances.
    if (!(max_distance > 0.f) || !ready()) return std::nullopt;
    flush_obstacles();
    auto q = m->nearest(p, glm::vec3(max_distance));
    // The search covers a box, whose corners lie beyond the distance: with a limit of 2, a point
    // 1.9 away along both x and z is about 2.69 away and is turned down.
    if (!q || glm::distance(p, *q) > max_distance) return std::nullopt;
    return q;
}

// ---- agents -----------------------------------------------------------------------

NavAgent::NavAgent() : m(std::make_unique<detail::AgentState>()) {}
NavAgent::~NavAgent() = default;

void NavAgent::on_enable() {
    m->nav = &world().service<NavMesh>();
    m->nav->add(*this);
    m->placed = false;
}

void NavAgent::on_disable() {
    // Unregisters while the pointer is still set; step() and place() take a null mesh as "not
    // enabled".
    if (m->nav) m->nav->remove(*this);
    m->nav = nullptr;
    reset_path();
    m->placed = false;
}

glm::vec3 NavAgent::destination() const {
    return m->target;
}
bool NavAgent::has_path() const {
    return m->has_path;
}
bool NavAgent::path_partial() const {
    return m->has_path && m->partial;
}
bool NavAgent::is_on_nav_mesh() const {
    return m->placed;
}
float NavAgent::remaining_distance() const {
    return m->remaining;
}
glm::vec3 NavAgent::steering_target() const {
    return m->steering;
}
glm::vec3 NavAgent::velocity() const {
    return m->velocity;
}

// Leaves the placement and the last target alone. Steering falls back to the object's position, so
// warp() has to move the object before calling this.
void NavAgent::reset_path() {
    m->has_path = m->partial = false;
    m->remaining = 0.f;
    m->speed = 0.f;
    m->velocity = glm::vec3(0.f);
    m->corners.clear();
    m->steering = transform().position();
}

bool NavAgent::place() {
    if (!m->nav || !m->nav->ready()) return m->placed = false;
    NavMesh::Impl& im = m->nav->impl();
    glm::vec3 here = transform().position();
    // Nothing to do while the mesh is unchanged and the object is still where the agent put it.
    // Otherwise the position is searched for again.
    if (m->placed && m->placed_version == im.version && glm::distance(here, m->written) <= kArrived)
        return true;
    auto q = im.nearest(here, detail::kAgentExtents);
    if (!q) return m->placed = false;
    m->at = *q;
    m->placed = true;
    m->placed_version = im.version;
    if (glm::distance(here, *q) > kArrived) transform().set_position(*q);
    m->written = *q;
    return true;
}

// Needs a placed agent and a mesh. It starts from what was asked for, not from the previous
// target, so a path that was partial can reach further once an obstacle is lifted.
bool NavAgent::plan() {
    NavMesh::Impl& im = m->nav->impl();
    m->has_path = false;
    auto p = im.path(m->at, m->requested);
    if (!p) return false;
    m->partial = p->partial;
    m->target = p->target;
    if (!p->partial) m->target.y = detail::surface_height(im.tops, im.agent_climb, m->target);
    m->corners.clear();
    // The straight path starts where the agent is and ends at the target (whose
    // height is the face's, not the mesh's).
    auto across = [](glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); };
    // Drops leading corners at the agent's own position, which would give it a steering target it
    // already stands on.
    for (const glm::vec3& c : p->corners)
        if (!(m->corners.empty() && across(c, m->at) <= kArrived)) m->corners.push_back(c);
    if (m->corners.empty() || across(m->corners.back(), m->target) > kArrived)
        m->corners.push_back(m->target);
    else
        m->corners.back() = m->target;
    m->has_path = true;
    look_ahead();
    return true;
}

// Adds up the legs from the agent through its corners: from the origin by (3, 0, 0) to (3, 0, 4)
// is 3 + 4 = 7.
void NavAgent::look_ahead() {
    glm::vec3 prev = m->at;
    m->remaining = 0.f;
    for (const glm::vec3& c : m->corners) {
        m->remaining += glm::distance(prev, c);
        prev = c;
    }
    m->steering = m->corners.empty() ? m->target : m->corners.front();
}

bool NavAgent::set_destination(glm::vec3 p) {
    if (!is_active_and_enabled() || !m->nav || !m->nav->ready()) return false;
    // Flushing may raise the version, so it comes before place(), which records the version the
    // position belongs to.
    m->nav->flush_obstacles();
    if (!place()) return false;
    m->requested = p;
    return plan();
}

bool NavAgent::warp(glm::vec3 p) {
    if (!is_active_and_enabled() || !m->nav || !m->nav->ready()) return false;
    m->nav->flush_obstacles();
    NavMesh::Impl& im = m->nav->impl();
    auto q = im.nearest(p, detail::kAgentExtents);
    if (!q) return false;
    transform().set_position(*q);
    m->at = *q;
    m->placed = true;
    m->placed_version = im.version;
    m->written = *q;
    reset_path();
    return true;
}

void NavAgent::step(float dt) {
    if (!m->nav) return;
    bool had_path = m->has_path;
    NavMesh::Impl& im = m->nav->impl();
    if (!m->placed || m->placed_version != im.version ||
        glm::distance(transform().position(), m->written) > kArrived) {
        // has_path survives a failed placement, so the agent plans again and walks on once it is
        // back on the mesh.
        if (!place()) {
            m->velocity = glm::vec3(0.f);
            return;
        }
        if (had_path) plan(); // the mesh changed under the path, or the object was moved
    }
    // The test on dt also protects the division by dt further down.
    if (!m->has_path || is_stopped || !(dt > 0.f)) {
        m->velocity = glm::vec3(0.f);
        m->speed = 0.f;
        return;
    }
    look_ahead();
    const float stop = std::max(stopping_distance, 0.f);
    float room = m->remaining - stop;
    if (room <= kArrived) { // arrived: at the stopping distance, whatever the rounding
        m->has_path = false;
        m->remaining = std::min(m->remaining, stop);
        m->velocity = glm::vec3(0.f);
        m->speed = 0.f;
        return;
    }

    float top = std::max(speed, 0.f);
    // The highest speed from which the agent can still stop in the room left, from v² = 2as: an
    // acceleration of 8 with 1 unit of room allows 4 units per second.
    if (auto_braking) top = std::min(top, std::sqrt(2.f * std::max(acceleration, 1e-3f) * room));
    // An acceleration of zero or less means full speed at once.
    m->speed = acceleration > 0.f ? std::min(m->speed + acceleration * dt, top) : top;
    float left = std::min(m->speed * dt, room);

    const glm::vec3 from = m->at;
    glm::vec3 p = from;
    size_t passed = 0;
    const float step_length = left;
    // With 5 to walk and legs of 3 and 4, the first corner is passed and 2 remain, which ends the
    // step halfway along the second leg.
    for (const glm::vec3& c : m->corners) { // along the corners, round them if the step is long
        float d = glm::distance(p, c);
        if (d >= left) {
            // A leg of zero length gets here only when nothing is left to walk; the test avoids
            // dividing by it.
            if (d > 0.f) p += (c - p) * (left / d);
            left = 0.f;
            break;
        }
        p = c;
        left -= d;
        ++passed;
    }
    const float walked = step_length - left;
    // The last corner stays even when it is reached, so steering still points at the target.
    if (passed >= m->corners.size() && !m->corners.empty()) passed = m->corners.size() - 1; // keep the target
    m->corners.erase(m->corners.begin(), m->corners.begin() + static_cast<long>(passed));
    glm::vec3 to = p;
    to.y = detail::surface_height(im.tops, im.agent_climb, to);

    m->velocity = (to - from) / dt;
    transform().set_position(to);
    m->at = to;
    m->written = to;
    // What is left is what was left less the walk (a step that takes all the room
    // leaves exactly the stopping distance).
    m->remaining = std::max(0.f, m->remaining - walked);
    m->steering = m->corners.empty() ? m->target : m->corners.front();
    // Arrival is noticed in the same step, so has_path() is already false when the frame ends; the
    // velocity of this last move is kept until the next step.
    if (m->remaining - stop <= kArrived) {
        m->has_path = false;
        m->remaining = std::min(m->remaining, stop);
    }

    glm::vec3 flat(m->velocity.x, 0.f, m->velocity.z);
    if (angular_speed > 0.f && glm::length(flat) > 1e-4f) { // turn towards where it walks
        glm::quat cur = transform().rotation(), want = look_rotation(flat);
        // A quaternion and its negative are the same rotation. Flipping the sign makes the turn
        // take the shorter way round.
        if (glm::dot(cur, want) < 0.f) want = -want;
        float angle = glm::degrees(glm::angle(glm::inverse(cur) * want));
        float turn = angular_speed * dt;
        // Turns by a share of the angle: 10 degrees allowed out of 40 gives 0.25. An angle of zero
        // takes the first branch, so it is never divided by.
        transform().set_rotation(angle <= turn ? want : glm::slerp(cur, want, turn / angle));
    }
}

} // namespace eng
