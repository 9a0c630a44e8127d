#include "render/primitive_meshes.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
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

// Shares corners that sit at the same place.
Mesh weld(const Triangles& tris) {
    Mesh m;
    std::map<std::tuple<long, long, long>, uint32_t> seen;
    for (const glm::vec3& p : tris) {
        auto key = std::make_tuple(std::lround(p.x * 1e5f), std::lround(p.y * 1e5f), std::lround(p.z * 1e5f));
        auto [it, fresh] = seen.emplace(key, uint32_t(m.positions.size()));
        if (fresh) m.positions.push_back(p);
        m.indices.push_back(it->second);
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

} // namespace render
