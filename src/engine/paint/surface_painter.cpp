/*
 * Turns world-space hit points into marked cells of a grid and keeps a running count of them. A
 * hit is brought into local space, scaled to cell units and handed to the brush, which marks cells
 * one by one through paint_cell so that the count stays in step with the grid. A stroke also
 * remembers its last point and fills the line up to the next one. The painting calls run
 * ensure_grid first, so a changed resolution takes effect there and drops the earlier marks.
 */
#include "engine/paint/surface_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/texture.h"

namespace eng::paint {

void SurfacePainter::ensure_grid() {
    const int w = std::max(1, cells_x), h = std::max(1, cells_y);
    if (w == m_w && h == m_h) return;
    // A new resolution starts blank.
    m_w = w;
    m_h = h;
    m_cells.assign(size_t(w) * size_t(h), 0);
    m_painted = 0;
    // The stroke point is in cells of the old grid, so a line drawn from it would start at the
    // wrong place in the new one.
    m_last.reset();
}

std::optional<glm::ivec2> SurfacePainter::cell_at(const glm::vec3& world_point) const {
    const int w = std::max(1, cells_x), h = std::max(1, cells_y);
    if (size.x <= 0.f || size.y <= 0.f) return std::nullopt;
    const glm::vec3 local = transform().inverse_transform_point(world_point);
    const float u = local.x / size.x + 0.5f, v = local.y / size.y + 0.5f;
    if (u < 0.f || u > 1.f || v < 0.f || v > 1.f || !std::isfinite(u) || !std::isfinite(v))
        return std::nullopt;
    // The far edge counts as inside: with 64 cells, u = 1 gives 64, which is pulled back to cell
    // 63.
    return glm::ivec2(std::min(int(u * float(w)), w - 1), std::min(int(v * float(h)), h - 1));
}

void SurfacePainter::paint_cell(int x, int y) {
    ensure_grid();
    if (x < 0 || y < 0 || x >= m_w || y >= m_h) return;
    uint8_t& c = m_cells[size_t(y) * size_t(m_w) + size_t(x)];
    // A cell is counted only the first time it is marked, so overlapping dabs don't inflate the
    // percentage.
    if (!c) {
        c = 1;
        ++m_painted;
    }
}

// Paints every cell whose centre lies within the brush; returns how many
// cells changed.
int SurfacePainter::brush(glm::vec2 centre) {
    ensure_grid();
    const int before = m_painted;
    const float r = std::max(0.f, brush_radius);
    const int x0 = int(std::floor(centre.x - r)), x1 = int(std::ceil(centre.x + r));
    const int y0 = int(std::floor(centre.y - r)), y1 = int(std::ceil(centre.y + r));
    for (int y = std::max(0, y0); y <= std::min(m_h - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(m_w - 1, x1); ++x) {
            const glm::vec2 d = glm::vec2(float(x) + 0.5f, float(y) + 0.5f) - centre;
            if (glm::dot(d, d) <= r * r + 1e-3f) paint_cell(x, y); // slack for rounding of the hit point
        }
    // A brush smaller than a cell still marks the cell under it.
    const int cx = std::clamp(int(centre.x), 0, m_w - 1), cy = std::clamp(int(centre.y), 0, m_h - 1);
    paint_cell(cx, cy);
    return m_painted - before;
}

bool SurfacePainter::paint_at(const glm::vec3& world_point) {
    ensure_grid();
    auto cell = cell_at(world_point);
    if (!cell) return false;
    const glm::vec3 local = transform().inverse_transform_point(world_point);
    const glm::vec2 c((local.x / size.x + 0.5f) * float(m_w), (local.y / size.y + 0.5f) * float(m_h));
    // Repainting covered cells still returns true but fires no event.
    if (brush(c) > 0) on_painted.invoke(painted_percent());
    return true;
}

bool SurfacePainter::paint_stroke(const glm::vec3& world_point) {
    ensure_grid();
    if (!cell_at(world_point)) {
        m_last.reset(); // left the surface: the next hit starts a new stroke
        return false;
    }
    const glm::vec3 local = transform().inverse_transform_point(world_point);
    const glm::vec2 c((local.x / size.x + 0.5f) * float(m_w), (local.y / size.y + 0.5f) * float(m_h));
    int changed = 0;
    if (m_last) {
        // Dabs half a brush apart along the line from the previous point.
        const float spacing = std::max(0.5f, brush_radius * 0.5f);
        const float dist = glm::distance(*m_last, c);
        // With a radius of 3 the spacing is 1.5, so a distance of 10 gives 7 steps: six dabs here,
        // and the last one at c below. The cap bounds the work for a very long line.
        const int steps = std::min(4096, int(std::ceil(dist / spacing)));
        for (int i = 1; i < steps; ++i)
            changed += brush(*m_last + (c - *m_last) * (float(i) / float(steps)));
    }
    changed += brush(c);
    m_last = c;
    if (changed > 0) on_painted.invoke(painted_percent());
    return true;
}

float SurfacePainter::painted_percent() const {
    const size_t total = m_cells.size();
    if (total == 0) return 0.f;
    return 100.f * float(m_painted) / float(total);
}

bool SurfacePainter::is_painted(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_w || y >= m_h) return false;
    return m_cells[size_t(y) * size_t(m_w) + size_t(x)] != 0;
}

void SurfacePainter::reset() {
    // A zero size never matches the requested one, so ensure_grid is forced to clear the cells,
    // the count and the stroke.
    m_w = m_h = 0;
    ensure_grid();
}

std::shared_ptr<Texture> SurfacePainter::mask_texture() const {
    // Before the first paint the grid has no size; the image then takes the requested one and
    // stays all base_colour.
    const int w = m_w ? m_w : std::max(1, cells_x), h = m_h ? m_h : std::max(1, cells_y);
    auto tex = std::make_shared<Texture>(w, h, base_colour);
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x)
            if (is_painted(x, y)) tex->set_pixel(x, y, paint_colour);
    return tex;
}

} // namespace eng::paint
