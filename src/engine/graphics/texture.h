// An RGBA8 image in memory (dirt masks, painted surfaces, generated icons).
// Row 0 is the bottom row, like texture coordinates.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {

class Texture {
  public:
    Texture() = default;
    Texture(int width, int height, glm::u8vec4 fill = {255, 255, 255, 255});

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Out-of-range coordinates read transparent black and write nothing.
    glm::u8vec4 get_pixel(int x, int y) const;
    void set_pixel(int x, int y, glm::u8vec4 rgba);
    void fill(glm::u8vec4 rgba);
    // Replaces all pixels; `rgba` must hold width * height * 4 bytes.
    bool set_pixels(const std::vector<uint8_t>& rgba);
    const std::vector<uint8_t>& pixels() const { return m_pixels; }

    // An independent copy (its own pixels).
    std::shared_ptr<Texture> copy() const { return std::make_shared<Texture>(*this); }

    // Increases on every change, so a renderer knows when to upload again.
    uint64_t revision() const { return m_revision; }

  private:
    int m_width = 0, m_height = 0;
    std::vector<uint8_t> m_pixels;
    uint64_t m_revision = 0;
};

} // namespace eng
