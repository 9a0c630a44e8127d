/*
 * Supplies waypoints from a list or from child objects, and measures the segments between them.
 * Lookups along a segment go through segment(), which compares the cached entry with the current
 * waypoints and measures it again if they differ. For a curve, measuring fills a table of walked
 * distances that point_at later reads to turn a distance into a curve parameter. The cache is
 * filled from const methods, and a change of waypoint count, source, closed or smooth replaces all
 * its entries, which ends references handed out earlier.
 */
#include "engine/path/waypoint_path.h"

#include <algorithm>

namespace eng::path {
namespace {

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape how it leaves and
// arrives.
glm::vec3 catmull_rom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                      float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.f * p1) + (-p0 + p2) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3);
}

int wrap(int i, int n) {
    // The % operator keeps the sign of i, so n is added before the second one: -1 with n = 4
    // becomes 3. n must not be 0.
    return ((i % n) + n) % n;
}

} // namespace

glm::vec3 WaypointPath::Segment::point(float t) const {
    t = std::clamp(t, 0.f, 1.f);
    if (!curved) return p[1] + (p[2] - p[1]) * t;
    return catmull_rom(p[0], p[1], p[2], p[3], t);
}

glm::vec3 WaypointPath::Segment::point_at(float distance) const {
    // A segment without length yields its end point instead of dividing by zero.
    if (!curved) return point(length > 0.f ? distance / length : 1.f);
    if (distance <= 0.f) return point(0.f);
    for (int i = 1; i <= kSamples; ++i) {
        if (walked[size_t(i)] >= distance && piece[size_t(i)] > 0.f) {
            // If walked[4] is 2.0 and walked[5] is 2.5, a distance of 2.2 gives f = 0.4 and t =
            // 4.4 / 16 = 0.275. Empty pieces were skipped above, as they would divide by zero.
            const float f = (distance - walked[size_t(i - 1)]) / piece[size_t(i)];
            return point((float(i - 1) + f) / kSamples);
        }
    }
    return point(1.f);
}

int WaypointPath::count() const {
    return points.empty() ? int(game_object().child_count()) : int(points.size());
}

glm::vec3 WaypointPath::waypoint(int i) const {
    const int n = count();
    if (n == 0) return glm::vec3(0.f);
    i = wrap(i, n);
    if (!points.empty()) return points[size_t(i)];
    return game_object().child(size_t(i))->transform.position();
}

GameObject* WaypointPath::node(int i) const {
    if (!points.empty() || i < 0 || i >= count()) return nullptr;
    return game_object().child(size_t(i));
}

int WaypointPath::segment_count() const {
    const int n = count();
    if (n < 2) return 0;
    // Four waypoints make three segments when open and four when closed.
    return closed ? n : n - 1;
}

bool WaypointPath::still_valid(const Cached& c, int s, int n) const {
    if (!c.valid) return false;
    const bool curved = smooth && n >= 2;
    // A straight segment depends only on slots 1 and 2, its own ends; a curve also depends on the
    // neighbours in slots 0 and 3.
    for (int k = curved ? 0 : 1; k < (curved ? 4 : 3); ++k) {
        const size_t i = size_t(wrap(s - 1 + k, n)), slot = size_t(k);
        if (!points.empty()) {
            if (points[i] != c.waypoints[slot]) return false;
        } else {
            const GameObject* o = game_object().child(i);
            // The identity check catches children that were swapped or reordered, the version
            // check those that moved.
            if (o != c.nodes[slot] || o->transform.world_version() != c.versions[slot]) return false;
        }
    }
    return true;
}

void WaypointPath::measure(Cached& c, int s, int n) const {
    for (int k = 0; k < 4; ++k) {
        const size_t i = size_t(wrap(s - 1 + k, n)), slot = size_t(k);
        // The waypoints are stored before any mirroring, since still_valid() compares them with
        // the real ones.
        c.waypoints[slot] = waypoint(int(i));
        c.nodes[slot] = points.empty() ? game_object().child(i) : nullptr;
        c.versions[slot] = c.nodes[slot] ? c.nodes[slot]->transform.world_version() : 0;
    }
    Segment& g = c.segment;
    g.p = c.waypoints;
    g.curved = smooth && n >= 2;
    if (g.curved) {
        // Open ends mirror their neighbour so the curve starts and ends straight.
        if (!(closed || s > 0)) g.p[0] = 2.f * g.p[1] - g.p[2];
        // Replaces the waypoint that wrapping took from the other end of the path. On one axis,
        // ends at 2 and 5 give a mirrored point at 8.
        if (!(closed || s + 2 < n)) g.p[3] = 2.f * g.p[2] - g.p[1];
        float len = 0.f;
        glm::vec3 prev = g.point(0.f);
        for (size_t i = 1; i <= kSamples; ++i) {
            const glm::vec3 q = g.point(float(i) / kSamples);
            // Straight pieces stand in for the arc, so the length is that of 16 chords.
            g.piece[i] = glm::distance(prev, q);
            len += g.piece[i];
            g.walked[i] = len;
            prev = q;
        }
        g.length = len;
    } else {
        g.length = glm::distance(g.p[1], g.p[2]);
    }
    c.valid = true;
}

const WaypointPath::Segment& WaypointPath::segment(int s) const {
    const int n = count();
    const bool from_points = !points.empty();
    if (n == 0) {
        static const Segment empty;
        return empty;
    }
    if (size_t(n) != m_cache.size() || closed != m_cached_closed || smooth != m_cached_smooth ||
        from_points != m_cached_from_points) {
        m_cache.assign(size_t(n), Cached{});
        m_cached_closed = closed;
        m_cached_smooth = smooth;
        m_cached_from_points = from_points;
    }
    // On an open path the last index still yields the run back to waypoint 0; segment_count() is
    // what leaves it out.
    s = wrap(s, n);
    Cached& c = m_cache[size_t(s)];
    if (!still_valid(c, s, n)) measure(c, s, n);
    return c.segment;
}

glm::vec3 WaypointPath::point_on_segment(int s, float t) const {
    if (count() == 0) return glm::vec3(0.f);
    return segment(s).point(t);
}

float WaypointPath::segment_length(int s) const {
    return segment(s).length;
}

glm::vec3 WaypointPath::point_at_distance(int s, float distance) const {
    return segment(s).point_at(distance);
}

float WaypointPath::length() const {
    float len = 0.f;
    // The closing run is counted only for a closed path, and fewer than two waypoints give 0.
    for (int s = 0; s < segment_count(); ++s)
        len += segment_length(s);
    return len;
}

} // namespace eng::path
