// Unit meshes of the engine's shapes, centred on the origin and filling
// -0.5..0.5 on each axis (the plane lies at y = 0), as indexed triangles.
// Every vertex carries its face's normal (corners are shared only inside a
// flat face), so the flat lighting is worked out once per face in the vertex
// shader instead of once per pixel: software GL pays per shaded pixel far
// more than per vertex. Triangles are wound so that cross(b - a, c - a)
// points outwards, along the normal.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/graphics/mesh_renderer.h"

namespace render {

struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals; // unit, outwards, one per position
    std::vector<uint32_t> indices;  // three per triangle
};

inline constexpr int kRoundSegments = 12;
// `round_segments`: corners round the round shapes (cylinder, cone, sphere,
// disc); the others ignore it.
Mesh build_unit_mesh(eng::Shape shape, int round_segments = kRoundSegments);
// A unit quad in XY (-0.5..0.5), for camera-facing particles.
Mesh build_quad();
// The sky's dome: directions on the unit sphere in rings at these
// elevations (degrees, from straight down), close together near the horizon
// where the sky's colours change fastest, each of kSkyDomeSegments corners;
// the triangles go band by band from the bottom, 6 indices a segment.
inline constexpr float kSkyDomeRings[] = {-90, -40, -15, -6, -2, 0, 2, 5, 9, 14, 20, 28, 38, 50, 64, 78, 90};
inline constexpr int kSkyDomeSegments = 48;
Mesh build_sky_dome();

} // namespace render
