#include "render/primitive_meshes.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <iterator>
#include <map>
#include <tuple>

namespace render {
namespace {

constexpr int kRoundSegments = 16;
constexpr int kSphereRings = 8;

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
    const float a = glm::two_pi<float>() * float(i % kRoundSegments) / float(kRoundSegments);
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
    for (int i = 0; i < kRoundSegments; ++i) {
        glm::vec3 a0 = ring(i, r, -h), a1 = ring(i + 1, r, -h);
        glm::vec3 b0 = ring(i, r, h), b1 = ring(i + 1, r, h);
        add_quad(v, a0, b0, b1, a1);
        add_triangle(v, {0, h, 0}, b1, b0);
        add_triangle(v, {0, -h, 0}, a0, a1);
    }
}

void cone(Triangles& v) {
    const float r = 0.5f, h = 0.5f;
    for (int i = 0; i < kRoundSegments; ++i) {
        glm::vec3 a0 = ring(i, r, -h), a1 = ring(i + 1, r, -h);
        add_triangle(v, a0, {0, h, 0}, a1);
        add_triangle(v, {0, -h, 0}, a0, a1);
    }
}

void sphere(Triangles& v) {
    auto point = [](int ring_i, int seg) {
        const float theta = glm::pi<float>() * float(ring_i) / float(kSphereRings);
        const float phi = glm::two_pi<float>() * float(seg % kRoundSegments) / float(kRoundSegments);
        if (ring_i == 0 || ring_i == kSphereRings) return glm::vec3(0.f, ring_i == 0 ? 0.5f : -0.5f, 0.f);
        return 0.5f *
               glm::vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
    };
    for (int r = 0; r < kSphereRings; ++r)
        for (int s = 0; s < kRoundSegments; ++s)
            add_quad(v, point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s));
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

Mesh build_unit_mesh(eng::Shape shape) {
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
    }
    return weld(v);
}

Mesh build_quad() {
    const float h = 0.5f;
    return weld({{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {-h, -h, 0}, {h, h, 0}, {h, -h, 0}});
}

Mesh build_sky_dome() {
    // Elevations in degrees, from straight down to straight up.
    constexpr float kRings[] = {-90, -40, -15, -6, -2, 0, 2, 5, 9, 14, 20, 28, 38, 50, 64, 78, 90};
    constexpr int kSegments = 48;
    constexpr int kRingCount = int(std::size(kRings));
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
