/*
 * Collects the active objects' walkable and obstacle boxes as world-space corners and derives from
 * these what the mesh builder and the height queries need. gather_geometry walks the world; the
 * builder then passes the boxes through bounds, box_triangles and footprint to voxelize them.
 * walk_tops keeps the standable faces of the same walkables as exact planes, which surface_height
 * later reads to correct points found on the mesh. The face tables depend on the corner numbering
 * set by world_box, so the two must change together.
 */
#include "engine/nav/nav_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/nav/nav_shapes.h"
#include "engine/physics/collider.h"
#include "engine/world.h"

namespace eng::detail {

WorldBox world_box(const GameObject& o, glm::vec3 center, glm::vec3 size) {
    glm::mat4 m = o.transform.world_matrix();
    WorldBox b;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index choose the side in x, y and z: corner 5 (binary 101) is at
        // +x, -y, +z.
        glm::vec3 c = center + 0.5f * size * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        b.corners[i] = glm::vec3(m * glm::vec4(c, 1.f));
    }
    return b;
}

// The box's extent along the world axes; for a turned box this is larger than the box itself.
void bounds(const WorldBox& b, glm::vec3& lo, glm::vec3& hi) {
    lo = hi = b.corners[0];
    for (const auto& c : b.corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
}

// The twelve triangles of a box, each wound so that its normal points out
// (Recast tells walkable triangles by that normal).
void box_triangles(const WorldBox& b, float* verts, int* tris) {
    // Corners go round each face, so a fan from the first splits it: 0, 2, 6, 4 gives the
    // triangles 0, 2, 6 and 0, 6, 4.
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                    {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    glm::vec3 mid(0.f);
    for (int i = 0; i < 8; ++i) {
        std::memcpy(verts + 3 * i, &b.corners[i], sizeof(float) * 3);
        mid += b.corners[i] / 8.f;
    }
    int n = 0;
    for (const auto& f : faces) {
        for (int t = 0; t < 2; ++t) {
            int a = f[0], c1 = f[1 + t], c2 = f[2 + t];
            glm::vec3 normal = glm::cross(b.corners[c1] - b.corners[a], b.corners[c2] - b.corners[a]);
            glm::vec3 out = (b.corners[a] + b.corners[c1] + b.corners[c2]) / 3.f - mid;
            // A mirroring scale reverses the winding, so the direction is checked against the
            // box's centre and not taken from the table.
            if (glm::dot(normal, out) < 0) std::swap(c1, c2);
            tris[n++] = a;
            tris[n++] = c1;
            tris[n++] = c2;
        }
    }
}

// Convex outline of a box seen from above (x, z), as Recast's 3-float vertices.
int footprint(const WorldBox& b, float* out) {
    glm::vec2 p[8];
    for (int i = 0; i < 8; ++i)
        p[i] = {b.corners[i].x, b.corners[i].z};
    // The chain needs its points ordered by x, then z (held in y here).
    std::sort(p, p + 8, [](glm::vec2 a, glm::vec2 c) { return a.x < c.x || (a.x == c.x && a.y < c.y); });
    auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 c) {
        return (a.x - o.x) * (c.y - o.y) - (a.y - o.y) * (c.x - o.x);
    };
    glm::vec2 hull[16];
    int k = 0;
    for (int i = 0; i < 8; ++i) { // monotone chain
        // Dropping points that do not turn also removes duplicates; an upright box has each
        // outline corner twice.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0)
            --k;
        hull[k++] = p[i];
    }
    // Goes back from right to left for the other side. The limit keeps it from removing points of
    // the first half, and point 7 is skipped as it already ends that half.
    for (int i = 6, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], p[i]) <= 0)
            --k;
        hull[k++] = p[i];
    }
    // The last point repeats the first: an upright box ends with k = 5 and has 4 corners.
    int n = std::max(k - 1, 0);
    for (int i = 0; i < n; ++i) {
        out[3 * i] = hull[i].x;
        out[3 * i + 1] = 0.f;
        out[3 * i + 2] = hull[i].y;
    }
    return n;
}

// Tests all six faces of each box, since a tilted one may have its walkable face anywhere, or more
// than one. A slope limit of 45 degrees asks for a normal with y of at least 0.707.
std::vector<WalkTop> walk_tops(const NavGeometry& g, float max_slope_degrees) {
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                    {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    const float min_up = std::cos(glm::radians(std::clamp(max_slope_degrees, 0.f, 89.f)));
    std::vector<WalkTop> out;
    for (const auto& b : g.walkables) {
        glm::vec3 mid(0.f);
        for (auto& c : b.corners)
            mid += c / 8.f;
        for (const auto& f : faces) {
            const glm::vec3 &o = b.corners[f[0]], &p1 = b.corners[f[1]], &p3 = b.corners[f[3]];
            glm::vec3 n = glm::cross(p1 - o, p3 - o);
            // A face without area has no normal to compute, and surface_height would divide by its
            // zero edge.
            if (glm::length(n) < 1e-8f) continue;
            n = glm::normalize(n);
            if (glm::dot(n, (o + b.corners[f[2]]) * 0.5f - mid) < 0) n = -n;
            // The slope is capped at 89 degrees, so min_up stays above zero and surface_height can
            // divide by normal.y.
            if (n.y < min_up) continue; // only faces one can stand on
            WalkTop t{o, p1 - o, p3 - o, n, glm::vec2(1e30f), glm::vec2(-1e30f)};
            for (int i : f) {
                t.lo = glm::min(t.lo, glm::vec2(b.corners[i].x, b.corners[i].z));
                t.hi = glm::max(t.hi, glm::vec2(b.corners[i].x, b.corners[i].z));
            }
            out.push_back(t);
        }
    }
    return out;
}

static bool finite(const WorldBox& b) {
    for (const auto& c : b.corners)
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) return false;
    return true;
}

NavGeometry gather_geometry() {
    NavGeometry g;
    auto keep = [](std::vector<WorldBox>& out, const WorldBox& b) {
        if (finite(b)) out.push_back(b); // a broken placement must not spoil the whole mesh
    };
    world().visit([&](GameObject& o) {
        if (!o.active_in_hierarchy()) return true;
        for (auto* w : o.get_components<NavWalkable>())
            if (w->is_active_and_enabled()) keep(g.walkables, world_box(o, w->center, w->size));
        // Only fixed cuts are gathered. NavObstacle boxes go into the tile cache later, through
        // NavMesh::flush_obstacles.
        for (auto* c : o.get_components<NavStaticObstacle>())
            if (c->is_active_and_enabled()) keep(g.obstacles, world_box(o, c->center, c->size));
        for (auto* c : o.get_components<BoxCollider>())
            if (c->carve && c->is_active_and_enabled())
                g.obstacles.push_back(world_box(o, c->center, c->size));
        return true;
    });
    return g;
}

// Returns p.y unchanged when no face is in reach.
float surface_height(const std::vector<WalkTop>& tops, float climb, const glm::vec3& p) {
    float best = p.y, best_gap = 1e30f;
    const float reach = climb + 0.1f;
    for (const auto& t : tops) {
        if (p.x < t.lo.x || p.x > t.hi.x || p.z < t.lo.y || p.z > t.hi.y) continue;
        // Solves the face's plane for y at this x and z.
        float y =
            t.origin.y - (t.normal.x * (p.x - t.origin.x) + t.normal.z * (p.z - t.origin.z)) / t.normal.y;
        glm::vec3 d = glm::vec3(p.x, y, p.z) - t.origin;
        float u = glm::dot(d, t.edge1) / glm::dot(t.edge1, t.edge1),
              v = glm::dot(d, t.edge2) / glm::dot(t.edge2, t.edge2);
        // A turned face fills only part of its x, z bounds, so the point must also lie between 0
        // and 1 along both edges. The small slack keeps points right on an edge.
        if (u < -1e-4f || u > 1.0001f || v < -1e-4f || v > 1.0001f || std::abs(y - p.y) > reach) continue;
        // With a climb of 0.3 reach is 0.4: for p.y = 0, a kerb at 0.15 has a gap of 0.25 and
        // beats the ground at 0 with 0.4.
        float gap = p.y + reach - y; // prefer the highest face in reach
        if (gap < best_gap) {
            best_gap = gap;
            best = y;
        }
    }
    return best;
}

} // namespace eng::detail
