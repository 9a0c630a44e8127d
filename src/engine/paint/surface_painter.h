// A rectangular paintable surface on its object: a grid of cells over the
// object's local XY plane (centred on the object, `size` in local units,
// row 0 at the bottom). The game casts the ray while the pointer drags and
// hands the hit point over; the painter marks the cells under a round brush
// and reports the painted share.
//
//   auto& wall = wall_obj.add_component<eng::paint::SurfacePainter>();
//   wall.size = {4.f, 2.f};
//   ...
//   if (hit) wall.paint_from_ray_hit(hit.point);
//   if (wall.painted_percent() > end_value) ...
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"

namespace eng {
class Texture;
}

namespace eng::paint {

class SurfacePainter : public Component {
  public:
    glm::vec2 size{1.f, 1.f}; // local width (X) and height (Y)
    int cells_x = 64;
    int cells_y = 64;
    float brush_radius = 3.f; // in cells
    glm::u8vec4 paint_colour{255, 255, 255, 255};
    glm::u8vec4 base_colour{0, 0, 0, 255};

    // Marks the cells under the brush at a world point (projected onto the
    // surface plane). Returns false when the point is outside the surface.
    bool paint_at(const glm::vec3& world_point);
    bool paint_from_ray_hit(const glm::vec3& hit_point) { return paint_at(hit_point); }
    // A drag: paints along the straight line from the previous point of the
    // stroke (so fast drags leave no gaps); end_stroke() lifts the brush.
    bool paint_stroke(const glm::vec3& world_point);
    void end_stroke() { m_last.reset(); }
    void paint_cell(int x, int y);

    float painted_percent() const; // 0..100
    int painted_cells() const { return m_painted; }
    bool is_painted(int x, int y) const;
    void reset();

    // Cell coordinates of a world point, when it lies on the surface.
    std::optional<glm::ivec2> cell_at(const glm::vec3& world_point) const;
    // The mask as an image (paint_colour / base_colour), one pixel per cell.
    std::shared_ptr<Texture> mask_texture() const;

    Event<float> on_painted; // the new percentage, after each change

  private:
    void ensure_grid();
    int brush(glm::vec2 cell_centre);
    std::vector<uint8_t> m_cells;
    int m_w = 0, m_h = 0;
    int m_painted = 0;
    std::optional<glm::vec2> m_last; // previous stroke point, in cells
};

} // namespace eng::paint
