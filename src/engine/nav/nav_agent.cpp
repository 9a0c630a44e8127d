/*
 * Walks an object along a corridor of navigation mesh polygons. Setting a destination puts the
 * object on the mesh, finds the polygons to cross and looks ahead for the corners of the way; the
 * per-frame step then checks the placement, looks ahead again, moves along the corners and turns
 * the object. The agent remembers the position it last wrote and the mesh version it was placed
 * under, and a difference in either makes it place itself anew and plan again.
 */
#include "engine/nav/nav_agent.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/nav_impl.h"
#include "engine/world.h"

namespace eng {

namespace {
constexpr int kMaxCorners = 16;
// In world units; serves both as the arrival tolerance and as the distance beyond which the object
// counts as moved by someone else.
constexpr float kArrived = 1e-3f;
} // namespace

NavAgent::NavAgent() : m(std::make_unique<detail::AgentState>()) {
    m->corridor.init(detail::kMaxPath);
}
NavAgent::~NavAgent() = default;

void NavAgent::on_enable() {
    m->nav = &world().service<NavMesh>();
    m->nav->add(*this);
    m->placed = false; // placed on the mesh when first needed, after obstacles settle
}

void NavAgent::on_disable() {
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

void NavAgent::reset_path() {
    m->has_path = m->partial = false;
    m->remaining = 0.f;
    m->speed = 0.f;
    m->velocity = glm::vec3(0.f);
    m->corners.clear();
    m->steering = transform().position();
}

// Onto the mesh (again) when the mesh changed or someone else moved the object.
bool NavAgent::place() {
    if (!m->nav || !m->nav->ready()) return m->placed = false;
    NavMesh::Impl& im = m->nav->impl();
    glm::vec3 here = transform().position();
    // Same mesh and still where the agent left it, so the corridor remains valid and is kept.
    if (m->placed && m->placed_version == im.version && glm::distance(here, m->written) <= kArrived)
        return true;
    dtPolyRef ref;
    glm::vec3 q;
    if (!im.nearest(here, detail::kAgentExtents, ref, q)) return m->placed = false;
    m->corridor.reset(ref, &q.x);
    m->placed = true;
    m->placed_version = im.version;
    if (glm::distance(here, q) > kArrived) transform().set_position(q);
    m->written = q;
    return true;
}

// Needs a corridor that place has put on the mesh. It starts from the requested point, not from
// target, which a partial path may have pulled back, so a later plan can still reach the original
// goal once the way opens.
bool NavAgent::plan() {
    NavMesh::Impl& im = m->nav->impl();
    dtPolyRef end;
    glm::vec3 end_pos;
    m->has_path = false;
    if (!im.nearest(m->requested, detail::kAgentExtents, end, end_pos)) return false;
    dtPolyRef path[detail::kMaxPath];
    int n = 0;
    dtStatus st = im.query->findPath(m->corridor.getFirstPoly(), end, m->corridor.getPos(), &end_pos.x,
                                     &im.filter, path, &n, detail::kMaxPath);
    if (dtStatusFailed(st) || n == 0) return false;
    // Comparing the last polygon also catches a path cut off at kMaxPath. The target then becomes
    // the point of that polygon closest to the request.
    m->partial = (st & DT_PARTIAL_RESULT) || path[n - 1] != end;
    m->target = end_pos;
    if (m->partial) im.query->closestPointOnPoly(path[n - 1], &m->requested.x, &m->target.x, nullptr);
    m->corridor.setCorridor(&m->target.x, path, n);
    m->has_path = true;
    look_ahead();
    return true;
}

// Corners ahead, the distance left along them, and the next one to steer for.
void NavAgent::look_ahead() {
    NavMesh::Impl& im = m->nav->impl();
    float verts[3 * kMaxCorners];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    int n = m->corridor.findCorners(verts, flags, polys, kMaxCorners, im.query, &im.filter);
    m->corners.clear();
    const float* p = m->corridor.getPos();
    glm::vec3 prev(p[0], p[1], p[2]);
    m->remaining = 0.f;
    for (int i = 0; i < n; ++i) {
        glm::vec3 c(verts[3 * i], verts[3 * i + 1], verts[3 * i + 2]);
        m->remaining += glm::distance(prev, c);
        m->corners.push_back(c);
        prev = c;
    }
    // The part beyond the last corner found is counted as a straight line, so the distance can
    // come out too short on a winding way. With no corner at all the target itself is added, which
    // keeps front() below valid.
    if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END)) { // more corners beyond these
        m->remaining += glm::distance(prev, m->target);
        if (n == 0) m->corners.push_back(m->target);
    }
    m->steering = m->corners.front();
}

bool NavAgent::set_destination(glm::vec3 p) {
    if (!is_active_and_enabled() || !m->nav || !m->nav->ready()) return false;
    m->nav->flush_obstacles();
    if (!place()) return false;
    m->requested = p;
    return plan();
}

bool NavAgent::warp(glm::vec3 p) {
    if (!is_active_and_enabled() || !m->nav || !m->nav->ready()) return false;
    m->nav->flush_obstacles();
    NavMesh::Impl& im = m->nav->impl();
    dtPolyRef ref;
    glm::vec3 q;
    if (!im.nearest(p, detail::kAgentExtents, ref, q)) return false;
    transform().set_position(q);
    m->corridor.reset(ref, &q.x);
    m->placed = true;
    m->placed_version = im.version;
    m->written = q;
    // Comes after the move, because reset_path takes the steering target from the object's current
    // position.
    reset_path();
    return true;
}

void NavAgent::step(float dt) {
    if (!m->nav) return;
    bool had_path = m->has_path;
    NavMesh::Impl& im = m->nav->impl();
    if (!m->placed || m->placed_version != im.version ||
        glm::distance(transform().position(), m->written) > kArrived) {
        // has_path is left as it is, so a walking agent plans again and goes on as soon as it can
        // be placed.
        if (!place()) {
            m->velocity = glm::vec3(0.f);
            return;
        }
        if (had_path) plan(); // the mesh changed under the path, or the object was moved
    }
    // Written as a negation so that a NaN dt is turned away too; the velocity below is divided by
    // dt.
    if (!m->has_path || is_stopped || !(dt > 0.f)) {
        m->velocity = glm::vec3(0.f);
        m->speed = 0.f;
        return;
    }
    // The last step already took its move off remaining, so on an unchanged way look_ahead arrives
    // at about the same figure.
    const float expected = m->remaining;
    look_ahead();
    // Walking exactly along the edge of an obstacle's clearance can leave the corridor
    // leading back round a corner already passed (the way grows): plan afresh from here.
    if (m->remaining > expected + 0.02f) plan();
    const float stop = std::max(stopping_distance, 0.f);
    float room = m->remaining - stop;
    if (room <= kArrived) { // arrived
        m->has_path = false;
        m->velocity = glm::vec3(0.f);
        m->speed = 0.f;
        return;
    }

    float top = std::max(speed, 0.f);
    // The highest speed from which this deceleration still stops within the room left, sqrt(2 * a
    // * d): with acceleration 8, 1 unit of room allows 4 units per second and 0.25 units allow 2.
    if (auto_braking) top = std::min(top, std::sqrt(2.f * std::max(acceleration, 1e-3f) * room));
    m->speed = acceleration > 0.f ? std::min(m->speed + acceleration * dt, top) : top;
    float left = std::min(m->speed * dt, room);

    const float* start = m->corridor.getPos();
    glm::vec3 from(start[0], start[1], start[2]), p = from;

    // With 0.5 to go and the first corner 0.2 away, p jumps to that corner and spends the other
    // 0.3 towards the next.
    for (const glm::vec3& c : m->corners) { // along the corners, round them if the step is long
        float d = glm::distance(p, c);
        if (d >= left) {
            if (d > 0.f) p += (c - p) * (left / d);
            break;
        }
        p = c;
        left -= d;
    }
    // The corridor holds the move to the mesh, so the position it ends up with, not p, is read
    // back and written to the object.
    m->corridor.movePosition(&p.x, im.query, &im.filter);
    const float* now = m->corridor.getPos();
    glm::vec3 to(now[0], now[1], now[2]);
    float h;
    if (dtStatusSucceed(im.query->getPolyHeight(m->corridor.getFirstPoly(), now, &h))) to.y = h;
    to.y = im.surface_height(to);

    m->velocity = (to - from) / dt;
    transform().set_position(to);
    m->written = to;
    float moved = glm::distance(from, to);
    m->remaining = std::max(0.f, m->remaining - moved);
    // Clears the path in the very step that arrives; the velocity of this last move stays readable
    // until the next step zeroes it.
    if (m->remaining - stop <= kArrived) m->has_path = false;
    // Held up by the mesh's edges for a while: plan afresh from here.
    m->stuck = moved < 0.25f * m->speed * dt ? m->stuck + dt : 0.f;
    // Moving less than a quarter of the intended distance counts as held up, and one better step
    // sets the time back to 0.
    if (m->stuck > 0.5f && m->has_path) {
        m->stuck = 0.f;
        plan();
    }

    glm::vec3 flat(m->velocity.x, 0.f, m->velocity.z);
    if (angular_speed > 0.f && glm::length(flat) > 1e-4f) { // turn towards where it walks
        glm::quat cur = transform().rotation(), want = look_rotation(flat);
        // A quaternion and its negative are the same rotation; picking the nearer one makes the
        // turn go the short way round.
        if (glm::dot(cur, want) < 0.f) want = -want;
        float angle = glm::degrees(glm::angle(glm::inverse(cur) * want));
        float turn = angular_speed * dt;
        // At 120 degrees per second and a dt of 0.05 the turn is at most 6 degrees, so a heading
        // 90 degrees off is approached by 6/90 of the way.
        transform().set_rotation(angle <= turn ? want : glm::slerp(cur, want, turn / angle));
    }
}

} // namespace eng
