/*
 * Names the primitive shapes, builds their local placement and gives a renderer a private material
 * on demand.
 */
#include "engine/graphics/mesh_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

const char* shape_name(Shape s) {
    switch (s) {
    case Shape::Box:
        return "Box";
    case Shape::Cylinder:
        return "Cylinder";
    case Shape::Sphere:
        return "Sphere";
    case Shape::Capsule:
        return "Capsule";
    case Shape::Plane:
        return "Plane";
    case Shape::Cone:
        return "Cone";
    case Shape::Bevel:
        return "Bevel";
    case Shape::Cabin:
        return "Cabin";
    case Shape::Wedge:
        return "Wedge";
    case Shape::Disc:
        return "Disc";
    }
    return "?";
}

// Ownership is judged by comparing material with m_own, so a material assigned later is copied
// afresh, while repeated calls keep returning the same copy.
Material& MeshRenderer::own_material() {
    if (!material || material != m_own) {
        m_own = material ? material->copy() : std::make_shared<Material>();
        material = m_own;
    }
    return *material;
}

// The scale applies first, so size does not stretch offset: x 0.5 with size 2 and offset 3 lands
// at 4.
glm::mat4 MeshRenderer::shape_matrix() const {
    return glm::scale(glm::translate(glm::mat4(1.f), offset), size);
}

} // namespace eng
