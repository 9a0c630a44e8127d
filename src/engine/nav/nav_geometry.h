// What the navigation mesh is built from, in world space, and the exact
// heights of walkable faces: shared by the navigation backends (Detour on the
// desktop, the library's WebAssembly port in the browser). Only navigation
// sources include this.
#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace eng {

class GameObject;

namespace detail {

// A box in world space: its eight corners.
struct WorldBox {
    glm::vec3 corners[8];
};

// The top face of a walkable box, to read exact heights: the mesh itself only
// knows heights at its polygons' corners, so a kerb inside a larger walkable
// area would read as the ground around it.
struct WalkTop {
    glm::vec3 origin, edge1, edge2, normal; // a corner, the two edges from it, the face normal
    glm::vec2 lo, hi;                       // bounds in x, z
};

// What a mesh is built from.
struct NavGeometry {
    std::vector<WorldBox> walkables;
    std::vector<WorldBox> obstacles;
};

// Queries move points onto the mesh within these half extents.
inline const glm::vec3 kAgentExtents{2.f, 4.f, 2.f};

WorldBox world_box(const GameObject& o, glm::vec3 center, glm::vec3 size);
void bounds(const WorldBox& b, glm::vec3& lo, glm::vec3& hi);
// The twelve triangles of a box (8 vertices, 36 indices), each wound so that its
// normal points out (Recast tells walkable triangles by that normal).
void box_triangles(const WorldBox& b, float* verts, int* tris);
// Convex outline of a box seen from above (x, z), as Recast's 3-float vertices
// (at most 16); returns the number of vertices.
int footprint(const WorldBox& b, float* out);

// The walkables and cuts of the loaded scenes' active objects.
NavGeometry gather_geometry();
std::vector<WalkTop> walk_tops(const NavGeometry& g, float max_slope_degrees);
// The height of the walkable surface at a point the mesh puts at p.y: the highest
// face over it within a step (`climb`) of that height.
float surface_height(const std::vector<WalkTop>& tops, float climb, const glm::vec3& p);

} // namespace detail
} // namespace eng
