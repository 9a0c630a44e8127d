// Draws a primitive shape on its object. The shape fills `size` (local
// units, before the object's scale) around `offset`:
//   Box      size = edge lengths
//   Cylinder size.x / size.z = diameters, size.y = height (axis along +Y)
//   Sphere   size = diameters (an ellipsoid when they differ)
//   Capsule  size.x / size.z = diameters, size.y = full height (caps included)
//   Plane    size.x by size.z, flat in XZ, facing +Y (size.y ignored)
//   Cone     base diameters size.x / size.z, height size.y, tip at +Y
// and the low-poly kit the station's models are built from:
//   Bevel    a box with its upright and top edges cut off (bodies, pumps)
//   Cabin    a box whose top is narrower and shorter, set back (a car's
//            glasshouse: the long slope at +Z is the windscreen)
//   Wedge    a ramp: full height at -Z, down to nothing at +Z (bonnets, roofs)
//   Disc     a flat circle like Plane (soft contact shadows, signs)
// The drawn colour is `colour` times the material's colour (when set).
#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/graphics/material.h"
#include "engine/object.h"

namespace eng {

enum class Shape { Box, Cylinder, Sphere, Capsule, Plane, Cone, Bevel, Cabin, Wedge, Disc };
inline constexpr int kShapeCount = 10;
const char* shape_name(Shape s);

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(Shape shape, glm::vec3 size, glm::vec4 colour) : shape(shape), size(size), colour(colour) {}

    Shape shape = Shape::Box;
    glm::vec3 size{1.f};
    glm::vec3 offset{0.f};
    glm::vec4 colour{1.f};              // alpha < 1 draws see-through
    std::shared_ptr<Material> material; // optional, may be shared
    bool visible = true;
    bool emissive = false; // unlit: lamps, screens, signs
    // Unlit and fading out from the centre to the rim: a soft contact
    // shadow (a dark, see-through Disc just above the ground).
    bool soft_edge = false;
    // Fine grain shaded into the surface by its world position (asphalt).
    bool grain = false;
    // Not drawn (visible false) but a level box whose top still tells the
    // sky which of its bands are hidden: the ground under surfaces laid in
    // pieces around them.
    bool hides_sky = false;

    // This renderer's own material: copies a shared one on first use (or
    // makes a white one), so changing it affects only this renderer.
    Material& own_material();
    glm::vec4 drawn_colour() const { return material ? colour * material->colour : colour; }
    // Local shape placement: translate(offset) * scale(size).
    glm::mat4 shape_matrix() const;
    // Drawn this frame: visible, enabled, on an active object.
    bool drawn() const { return visible && is_active_and_enabled(); }

  private:
    std::shared_ptr<Material> m_own;
};

} // namespace eng
