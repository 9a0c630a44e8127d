/*
 * Stores an RGBA8 image as one row-by-row byte array and raises the revision with each accepted
 * write.
 */
#include "engine/graphics/texture.h"

#include <algorithm>

namespace eng {

Texture::Texture(int width, int height, glm::u8vec4 fill_colour)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)) {
    // A negative size was clamped to 0, giving an empty image where every coordinate is out of
    // range.
    m_pixels.resize(size_t(m_width) * size_t(m_height) * 4);
    fill(fill_colour);
}

glm::u8vec4 Texture::get_pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {0, 0, 0, 0};
    // Four bytes per pixel: at width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &m_pixels[(size_t(y) * size_t(m_width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture::set_pixel(int x, int y, glm::u8vec4 rgba) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    uint8_t* p = &m_pixels[(size_t(y) * size_t(m_width) + size_t(x)) * 4];
    p[0] = rgba.r, p[1] = rgba.g, p[2] = rgba.b, p[3] = rgba.a;
    ++m_revision;
}

void Texture::fill(glm::u8vec4 rgba) {
    for (size_t i = 0; i + 3 < m_pixels.size(); i += 4) {
        m_pixels[i] = rgba.r, m_pixels[i + 1] = rgba.g, m_pixels[i + 2] = rgba.b, m_pixels[i + 3] = rgba.a;
    }
    ++m_revision;
}

bool Texture::set_pixels(const std::vector<uint8_t>& rgba) {
    // A wrong size leaves both pixels and revision as they were.
    if (rgba.size() != m_pixels.size()) return false;
    m_pixels = rgba;
    ++m_revision;
    return true;
}

} // namespace eng
