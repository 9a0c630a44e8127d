// The unit meshes the scene is drawn from: each closed shape faces outwards
// everywhere (back faces are culled, so a face wound the wrong way is a hole)
// and fills its unit box; the flat ones face up.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "render/primitive_meshes.h"

namespace {

using eng::Shape;

TEST(MeshKit, ClosedShapesFaceOutwardsAndFillTheirUnitBox) {
    for (Shape shape : {Shape::Box, Shape::Cylinder, Shape::Sphere, Shape::Cone, Shape::Bevel, Shape::Cabin,
                        Shape::Wedge}) {
        SCOPED_TRACE(eng::shape_name(shape));
        const render::Mesh m = render::build_unit_mesh(shape);
        ASSERT_FALSE(m.indices.empty());
        glm::vec3 lo{1e9f}, hi{-1e9f};
        for (const glm::vec3& p : m.positions)
            lo = glm::min(lo, p), hi = glm::max(hi, p);
        EXPECT_NEAR(lo.y, -0.5f, 1e-4f);
        EXPECT_NEAR(hi.y, 0.5f, 1e-4f);
        EXPECT_NEAR(lo.x, -0.5f, 1e-4f);
        EXPECT_NEAR(hi.x, 0.5f, 1e-4f);
        int inward = 0;
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                            c = m.positions[m.indices[t + 2]];
            const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
            EXPECT_GT(glm::dot(n, m.normals[m.indices[t]]), 0.99f) << "the stored normal is the face's";
            // Convex: every corner of the shape lies behind each face.
            for (const glm::vec3& p : m.positions)
                if (glm::dot(n, p - a) > 1e-4f) {
                    ++inward;
                    break;
                }
        }
        EXPECT_EQ(inward, 0) << "faces wound inwards";
    }
}

TEST(MeshKit, FlatShapesFaceUp) {
    for (Shape shape : {Shape::Plane, Shape::Disc}) {
        SCOPED_TRACE(eng::shape_name(shape));
        const render::Mesh m = render::build_unit_mesh(shape);
        ASSERT_FALSE(m.indices.empty());
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                            c = m.positions[m.indices[t + 2]];
            EXPECT_GT(glm::cross(b - a, c - a).y, 0.f);
        }
    }
}

} // namespace
