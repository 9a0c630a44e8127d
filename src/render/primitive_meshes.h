// Unit meshes of the engine's shapes, centred on the origin and filling
// -0.5..0.5 on each axis (the plane lies at y = 0), as indexed triangles
// with shared corners: the shader finds each face's flat normal itself, so
// no vertex is duplicated per face (software GL shades fewer vertices).
// Triangles are wound so that cross(b - a, c - a) points outwards.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/graphics/mesh_renderer.h"

namespace render {

struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<uint32_t> indices; // three per triangle
};

Mesh build_unit_mesh(eng::Shape shape);
// A unit quad in XY (-0.5..0.5), for camera-facing particles.
Mesh build_quad();

} // namespace render
