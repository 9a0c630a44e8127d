// Draws Dear ImGui's draw data with OpenGL 3.3 through libepoxy (the HUD,
// the markers and the developer inspector all end up as ImGui draw lists).
#pragma once
#include <epoxy/gl.h>

#include <vector>

#include "render/gl_program.h"
#include "render/imgui_gl_cache.h"

struct ImDrawData;

namespace render {

class ImGuiGl {
  public:
    ImGuiGl() = default;
    ImGuiGl(const ImGuiGl&) = delete;
    ImGuiGl& operator=(const ImGuiGl&) = delete;
    ~ImGuiGl();

    // Needs a current GL context and ImGui context; uploads the font atlas.
    bool init();
    // Draws `data` into the bound framebuffer. The layers of the first list
    // that stay the same for two frames (from its start: all of it for a
    // still menu) are drawn once more into a picture of their own; while
    // they stay so the frame lays that picture over the scene and draws only
    // what follows them.
    // `under` (the markers), if given, is drawn first and never kept.
    void render(const ImDrawData* data, int fb_width, int fb_height, const ImDrawData* under = nullptr);

    // How the last frame's interface was drawn (for tests and measuring).
    enum class Drawn { Nothing, Directly, IntoPicture, FromPicture };
    Drawn last_drawn() const { return m_drawn; }
    // Off: every frame draws the lists themselves.
    void set_keep_still(bool keep) { m_keep_still = keep; }

  private:
    // Draws the lists; of the first only indices [first_from, first_to), the
    // others only with `others`.
    void draw_lists(const ImDrawData& data, int fb_width, int fb_height, size_t first_from = 0,
                    size_t first_to = SIZE_MAX, bool others = true);

    GlProgram m_program;
    GLuint m_vao = 0, m_vbo = 0, m_ibo = 0, m_font = 0;
    InterfacePicture m_picture;
    bool m_keep_still = true;
    // The last frame's first list, and how much of it was alike the one before.
    ListCopy m_last;
    bool m_have_last = false;
    int m_last_width = 0, m_last_height = 0;
    ImVec2 m_last_pos, m_last_scale;
    size_t m_last_alike = 0;
    size_t m_kept = 0; // indices of the first list in the picture; 0: none
    // A new picture costs more than drawing the lists: at most one in this
    // many frames, so layers that change every few frames cost little more
    // than drawing them.
    static constexpr int kRebuildFrames = 10;
    int m_since_built = kRebuildFrames;
    std::vector<PixelRect> m_covered;
    Drawn m_drawn = Drawn::Nothing;
};

} // namespace render
