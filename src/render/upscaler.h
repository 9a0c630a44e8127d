// Draws the 3D scene at a share of the window's size and stretches it,
// filtered, over the whole window: the frame costs what its pixels cost, and
// the interface is then drawn on top at full size.
#pragma once
#include <epoxy/gl.h>

#include "render/gl_program.h"

namespace render {

class Upscaler {
  public:
    Upscaler() = default;
    Upscaler(const Upscaler&) = delete;
    Upscaler& operator=(const Upscaler&) = delete;
    ~Upscaler();

    bool init();
    // Binds the small picture for a `width` x `height` frame at `scale`
    // (0.5..1 of each side) and gives its size. Kept at the frame's full
    // size, so changing the scale allocates nothing.
    bool begin(int width, int height, float scale, int& scaled_width, int& scaled_height);
    // Stretches the small picture over framebuffer `target` (width x height).
    void finish(GLuint target, int width, int height);
    // Frees the picture (drawing at full size again); begin() makes a new one.
    void release();

  private:
    GlProgram m_blit;
    GLuint m_fbo = 0, m_colour = 0, m_depth = 0, m_vao = 0;
    int m_width = 0, m_height = 0;           // allocated
    int m_used_width = 0, m_used_height = 0; // this frame's
};

// The size of one side at `scale`, at least one pixel.
int scaled_side(int side, float scale);

} // namespace render
