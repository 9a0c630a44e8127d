// An offscreen colour + depth framebuffer, for screenshots and benchmarks.
#pragma once
#include <cstdint>
#include <epoxy/gl.h>
#include <string>
#include <vector>

namespace render {

// RGBA8 pixels, top row first (as image files store them).
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

class RenderTarget {
  public:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    bool create(int width, int height);
    void bind() const;
    static void bind_default();
    int width() const { return m_width; }
    int height() const { return m_height; }
    Image read() const;

  private:
    GLuint m_fbo = 0, m_colour = 0, m_depth = 0;
    int m_width = 0, m_height = 0;
};

// A new RGBA8 texture of the size given, clamped at its edges, with the
// filter given for both minifying and magnifying; left unbound.
GLuint colour_texture(int width, int height, GLint filter);

// Reads the bound framebuffer's pixels.
Image read_framebuffer(int width, int height);
// Writes a PNG; false (with a log line) on failure.
bool write_png(const Image& image, const std::string& path);

} // namespace render
