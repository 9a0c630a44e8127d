#include "render/primitive_meshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <iterator>
#include <map>
#include <tuple>
#include <vector>

namespace render {
namespace {

// Corners round a round shape (low-poly: wheels, posts, heads); the meshes
// for shapes only a few pixels across have half as many.
int g_segments = kRoundSegments;
int sphere_rings() {
    return g_segments * 2 / 3;
}

using Triangles = std::vector<glm::vec3>; // three corners per triangle

void add_triangle(Triangles& out, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, n) < 1e-12f) return; // degenerate (a pole)
    // For convex shapes around the origin the outward side faces away from
    // the centre; turn any triangle generated the other way round.
    if (glm::dot(n, a + b + c) < 0.f) std::swap(b, c);
    out.insert(out.end(), {a, b, c});
}

void add_quad(Triangles& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    add_triangle(out, a, b, c);
    add_triangle(out, a, c, d);
}

glm::vec3 ring(int i, float radius, float y) {
    const float a = glm::two_pi<float>() * float(i % g_segments) / float(g_segments);
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

void box(Triangles& v) {
    const float h = 0.5f;
    add_quad(v, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});
    add_quad(v, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h});
    add_quad(v, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});
    add_quad(v, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});
    add_quad(v, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});
    add_quad(v, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});
}

void cylinder(Triangles& v) {
    const float r = 0.5f, h = 0.5f;
    for (int i = 0; i < g_segments; ++i) {
        glm::vec3 a0 = ring(i, r, -h), a1 = ring(i + 1, r, -h);
        glm::vec3 b0 = ring(i, r, h), b1 = ring(i + 1, r, h);
        add_quad(v, a0, b0, b1, a1);
        add_triangle(v, {0, h, 0}, b1, b0);
        add_triangle(v, {0, -h, 0}, a0, a1);
    }
}

void cone(Triangles& v) {
    const float r = 0.5f, h = 0.5f;
    for (int i = 0; i < g_segments; ++i) {
        glm::vec3 a0 = ring(i, r, -h), a1 = ring(i + 1, r, -h);
        add_triangle(v, a0, {0, h, 0}, a1);
        add_triangle(v, {0, -h, 0}, a0, a1);
    }
}

void sphere(Triangles& v) {
    auto point = [](int ring_i, int seg) {
        const float theta = glm::pi<float>() * float(ring_i) / float(sphere_rings());
        const float phi = glm::two_pi<float>() * float(seg % g_segments) / float(g_segments);
        if (ring_i == 0 || ring_i == sphere_rings()) return glm::vec3(0.f, ring_i == 0 ? 0.5f : -0.5f, 0.f);
        return 0.5f *
               glm::vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
    };
    for (int r = 0; r < sphere_rings(); ++r)
        for (int s = 0; s < g_segments; ++s)
            add_quad(v, point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s));
}

// A prism between two rings of corners (bottom and top, each convex, same
// count, in order round the Y axis), with its ends closed unless asked not.
void between_rings(Triangles& v, const std::vector<glm::vec3>& lo, const std::vector<glm::vec3>& hi,
                   bool close_top = true) {
    const size_t n = lo.size();
    glm::vec3 c_lo{0.f}, c_hi{0.f};
    for (size_t i = 0; i < n; ++i)
        c_lo += lo[i] / float(n), c_hi += hi[i] / float(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        add_quad(v, lo[i], hi[i], hi[j], lo[j]);
        if (close_top) add_triangle(v, c_hi, hi[j], hi[i]);
        add_triangle(v, c_lo, lo[i], lo[j]);
    }
}

// The corners of a rectangle |x| <= hx, z0 <= z <= z1 at height y, with its
// corners cut by c, in order round Y.
std::vector<glm::vec3> cut_rect(float hx, float z0, float z1, float y, float c) {
    return {{hx - c, y, z0}, {hx, y, z0 + c},  {hx, y, z1 - c},  {hx - c, y, z1},
            {c - hx, y, z1}, {-hx, y, z1 - c}, {-hx, y, z0 + c}, {c - hx, y, z0}};
}

void bevel(Triangles& v) {
    const float h = 0.5f, c = 0.12f;
    const auto bottom = cut_rect(h, -h, h, -h, c);
    const auto shoulder = cut_rect(h, -h, h, h - c, c);
    // Each top edge moves in by c as it rises by c: 45-degree flat chamfers.
    const auto top = cut_rect(h - c, c - h, h - c, h, c * 0.41421356f);
    between_rings(v, bottom, shoulder, false);
    // The top band: from the shoulder in to the smaller top.
    for (size_t i = 0; i < 8; ++i) {
        const size_t j = (i + 1) % 8;
        add_quad(v, shoulder[i], top[i], top[j], shoulder[j]);
        add_triangle(v, {0.f, h, 0.f}, top[j], top[i]);
    }
}

void cabin(Triangles& v) {
    const float h = 0.5f;
    const std::vector<glm::vec3> lo{{h, -h, -h}, {h, -h, h}, {-h, -h, h}, {-h, -h, -h}};
    // Narrower on top, the back upright-ish and the windscreen long.
    const std::vector<glm::vec3> hi{
        {0.4f, h, -0.38f}, {0.4f, h, 0.18f}, {-0.4f, h, 0.18f}, {-0.4f, h, -0.38f}};
    between_rings(v, lo, hi);
}

void wedge(Triangles& v) {
    const float h = 0.5f;
    const glm::vec3 a{-h, -h, -h}, b{-h, -h, h}, c{-h, h, -h};
    const glm::vec3 d{h, -h, -h}, e{h, -h, h}, f{h, h, -h};
    // The origin lies on the slope: orient round the wedge's own centre.
    const glm::vec3 centre{0.f, -h / 3.f, -h / 3.f};
    auto tri = [&](glm::vec3 p, glm::vec3 q, glm::vec3 r) {
        if (glm::dot(glm::cross(q - p, r - p), p + q + r - 3.f * centre) < 0.f) std::swap(q, r);
        v.insert(v.end(), {p, q, r});
    };
    tri(a, b, c);
    tri(d, e, f);
    for (auto [p, q, r, t] : {std::array{a, d, e, b}, std::array{a, c, f, d}, std::array{b, e, f, c}}) {
        tri(p, q, r);
        tri(p, r, t);
    }
}

void disc(Triangles& v) {
    // Written facing +Y (not closed): a fan round the centre.
    for (int i = 0; i < g_segments; ++i) {
        const glm::vec3 a = ring(i, 0.5f, 0.f), b = ring(i + 1, 0.5f, 0.f);
        v.insert(v.end(), {glm::vec3(0.f), b, a});
    }
}

void plane(Triangles& v) {
    const float h = 0.5f;
    // Not closed, so the centre test cannot orient it: written facing +Y.
    v.insert(v.end(), {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {-h, 0, -h}, {h, 0, h}, {h, 0, -h}});
}

// Shares corners that sit at the same place on the same flat face.
Mesh weld(const Triangles& tris) {
    Mesh m;
    using Key = std::tuple<long, long, long, long, long, long>;
    std::map<Key, uint32_t> seen;
    auto q = [](float f) { return std::lround(f * 1e4f); };
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const glm::vec3 n = glm::normalize(glm::cross(tris[t + 1] - tris[t], tris[t + 2] - tris[t]));
        for (size_t k = 0; k < 3; ++k) {
            const glm::vec3& p = tris[t + k];
            const Key key{q(p.x), q(p.y), q(p.z), q(n.x), q(n.y), q(n.z)};
            auto [it, fresh] = seen.emplace(key, uint32_t(m.positions.size()));
            if (fresh) {
                m.positions.push_back(p);
                m.normals.push_back(n);
            }
            m.indices.push_back(it->second);
        }
    }
    return m;
}

} // namespace

Mesh build_unit_mesh(eng::Shape shape, int round_segments) {
    g_segments = std::max(round_segments, 3);
    Triangles v;
    switch (shape) {
    case eng::Shape::Box:
        box(v);
        break;
    case eng::Shape::Cylinder:
    case eng::Shape::Capsule:
        cylinder(v);
        break; // a capsule is drawn as a cylinder plus two spheres
    case eng::Shape::Sphere:
        sphere(v);
        break;
    case eng::Shape::Cone:
        cone(v);
        break;
    case eng::Shape::Plane:
        plane(v);
        break;
    case eng::Shape::Bevel:
        bevel(v);
        break;
    case eng::Shape::Cabin:
        cabin(v);
        break;
    case eng::Shape::Wedge:
        wedge(v);
        break;
    case eng::Shape::Disc:
        disc(v);
        break;
    }
    return weld(v);
}

Mesh build_quad() {
    const float h = 0.5f;
    return weld({{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {-h, -h, 0}, {h, h, 0}, {h, -h, 0}});
}

Mesh build_sky_dome() {
    const auto& kRings = kSkyDomeRings;
    constexpr int kSegments = kSkyDomeSegments;
    constexpr int kRingCount = int(std::size(kSkyDomeRings));
    Mesh m;
    for (int r = 0; r < kRingCount; ++r) {
        const float e = glm::radians(kRings[r]);
        for (int s = 0; s < kSegments; ++s) {
            const float a = glm::two_pi<float>() * float(s) / float(kSegments);
            m.positions.push_back({std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a)});
            m.normals.push_back(-m.positions.back()); // seen from inside
        }
    }
    for (int r = 0; r + 1 < kRingCount; ++r)
        for (int s = 0; s < kSegments; ++s) {
            const uint32_t a = uint32_t(r * kSegments + s), b = uint32_t(r * kSegments + (s + 1) % kSegments);
            const uint32_t c = a + kSegments, d = b + kSegments;
            m.indices.insert(m.indices.end(), {a, c, d, a, d, b});
        }
    return m;
}

} // namespace render
