// Keeping a still interface as a picture. The menus are layer upon layer of
// see-through, window-sized panels, and software GL pays for every blended
// pixel of every layer; while the draw lists stay the same from frame to
// frame the layers are drawn once into a picture of their own and the frame
// lays that one picture over the scene, only where the interface has pixels.
#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <imgui.h>
#include <vector>

#include "render/gl_program.h"

namespace render {

// The draw lists' contents as bytes (vertices, indices, commands, the frame's
// size), for comparing one frame's interface with the last; empty when a
// command runs its own code (which may draw anything).
void draw_data_bytes(const ImDrawData& data, int fb_width, int fb_height, std::vector<unsigned char>& out);

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0; // GL window coordinates: y from the bottom
};

// The parts of a `fb_width` x `fb_height` frame that the draw lists can
// touch, as tiles of `tile` pixels merged along each row: the bounds of every
// triangle, within its command's clip rectangle. With `first_indices`, only
// that many indices of the first list.
std::vector<PixelRect> covered_tiles(const ImDrawData& data, int fb_width, int fb_height, int tile = 32,
                                     size_t first_indices = SIZE_MAX);

// A draw list as it was, to compare the next frame's with.
struct ListCopy {
    struct Cmd {
        ImVec4 clip;
        void* texture = nullptr;
        unsigned int vtx_offset = 0, idx_offset = 0, count = 0;
        bool callback = false;
    };
    std::vector<ImDrawVert> vertices;
    std::vector<ImDrawIdx> indices;
    std::vector<Cmd> cmds;
    void take(const ImDrawList& list);
};

// How many of `now`'s indices, from the start, draw exactly what `before`
// drew: the same triangles of the same vertices, clip rectangles and
// textures (a multiple of three). The interface is drawn back to front, so
// when only what is on top changes (a spinning wheel over a menu) the
// layers under it stay alike.
size_t drawn_alike(const ListCopy& before, const ImDrawList& now);

// The picture a still interface is kept in (premultiplied by its coverage)
// and the pass that lays it over the frame.
class InterfacePicture {
  public:
    InterfacePicture() = default;
    InterfacePicture(const InterfacePicture&) = delete;
    InterfacePicture& operator=(const InterfacePicture&) = delete;
    ~InterfacePicture();

    bool init();
    // Binds the picture, cleared to nothing, for a frame of this size.
    bool begin(int width, int height);
    // Blends the picture over framebuffer `target` inside `rects`.
    void draw_over(GLuint target, int width, int height, const std::vector<PixelRect>& rects);
    void release();

  private:
    GlProgram m_program;
    GLuint m_fbo = 0, m_colour = 0, m_vao = 0, m_vbo = 0;
    int m_width = 0, m_height = 0;
    std::vector<float> m_quads;
};

} // namespace render
