#include <gtest/gtest.h>

#include "engine/graphics/texture.h"
#include "engine/paint/surface_painter.h"
#include "engine/world.h"

using namespace eng;
using paint::SurfacePainter;

namespace {

// A wall placed, turned and scaled in the world, 4 x 2 local units, 64 x 32 cells.
struct WallFixture : ::testing::Test {
    World w;
    GameObject& wall = create_object("Wall");
    SurfacePainter& painter = wall.add_component<SurfacePainter>();

    WallFixture() {
        wall.transform.set_position({5, 1, 3});
        wall.transform.set_euler_angles({0, 90, 0});
        wall.transform.local_scale = glm::vec3(2.f);
        painter.size = {4.f, 2.f};
        painter.cells_x = 64;
        painter.cells_y = 32;
    }
    // The world point at the centre of cell (x, y).
    glm::vec3 cell_centre(int x, int y) const {
        const glm::vec3 local((float(x) + 0.5f) / 64.f * 4.f - 2.f, (float(y) + 0.5f) / 32.f * 2.f - 1.f,
                              0.f);
        return wall.transform.transform_point(local);
    }
};

} // namespace

TEST_F(WallFixture, HalfPaintedSurfaceReportsFiftyPercent) {
    painter.brush_radius = 0.f; // exactly the cell under the point
    EXPECT_EQ(painter.painted_percent(), 0.f);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_TRUE(painter.paint_from_ray_hit(cell_centre(x, y)));
    EXPECT_FLOAT_EQ(painter.painted_percent(), 50.f);
    EXPECT_TRUE(painter.is_painted(31, 0));
    EXPECT_FALSE(painter.is_painted(32, 0));
    // Painting over painted cells adds nothing.
    painter.paint_at(cell_centre(3, 3));
    EXPECT_FLOAT_EQ(painter.painted_percent(), 50.f);
    painter.reset();
    EXPECT_EQ(painter.painted_percent(), 0.f);
}

TEST_F(WallFixture, PointsOffTheSurfaceAreIgnored) {
    EXPECT_FALSE(painter.paint_at(wall.transform.transform_point({2.2f, 0.f, 0.f})));
    EXPECT_FALSE(painter.paint_at(wall.transform.transform_point({0.f, -1.1f, 0.f})));
    EXPECT_EQ(painter.painted_cells(), 0);
    // The depth along the surface normal does not matter (hits on a thick wall's face).
    EXPECT_TRUE(painter.paint_at(wall.transform.transform_point({0.f, 0.f, -0.5f})));
}

TEST_F(WallFixture, BrushIsRoundAndClippedAtTheEdges) {
    painter.brush_radius = 3.f;
    std::vector<float> reported;
    painter.on_painted.add_listener([&](float p) { reported.push_back(p); });
    painter.paint_at(cell_centre(0, 0)); // a corner: only a quarter disc fits
    const int corner = painter.painted_cells();
    painter.reset();
    painter.paint_at(cell_centre(20, 16));
    const int full = painter.painted_cells();
    EXPECT_EQ(full, 29); // cell centres within 3 cells of a cell centre
    EXPECT_LT(corner, full / 2);
    EXPECT_TRUE(painter.is_painted(23, 16));
    EXPECT_FALSE(painter.is_painted(23, 17));
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_FLOAT_EQ(reported.back(), 100.f * 29.f / (64.f * 32.f));
}

TEST_F(WallFixture, StrokeLeavesNoGapsBetweenFarHits) {
    painter.brush_radius = 1.f;
    painter.paint_stroke(cell_centre(2, 10));
    painter.paint_stroke(cell_centre(60, 10)); // one fast drag across the wall
    for (int x = 2; x <= 60; ++x)
        EXPECT_TRUE(painter.is_painted(x, 10)) << x;
    painter.end_stroke();
    painter.paint_stroke(cell_centre(2, 20));
    painter.end_stroke();
    painter.paint_stroke(cell_centre(60, 20)); // a new stroke: no line between
    EXPECT_FALSE(painter.is_painted(30, 20));
}

TEST_F(WallFixture, MaskTextureShowsPaintedCells) {
    painter.brush_radius = 0.f;
    painter.paint_at(cell_centre(5, 7));
    auto tex = painter.mask_texture();
    ASSERT_EQ(tex->width(), 64);
    ASSERT_EQ(tex->height(), 32);
    EXPECT_EQ(tex->get_pixel(5, 7), painter.paint_colour);
    EXPECT_EQ(tex->get_pixel(6, 7), painter.base_colour);
}
