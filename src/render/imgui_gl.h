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
    // Draws `data` into the bound framebuffer. Draw lists that stay the same
    // for a few frames are drawn once more into a picture of their own, and
    // while they stay so the frame only lays that picture over the scene.
    // `under` (the markers), if given, is drawn first and never kept.
    void render(const ImDrawData* data, int fb_width, int fb_height, const ImDrawData* under = nullptr);

    // How the last frame's interface was drawn (for tests and measuring).
    enum class Drawn { Nothing, Directly, IntoPicture, FromPicture };
    Drawn last_drawn() const { return m_drawn; }
    // Off: every frame draws the lists themselves.
    void set_keep_still(bool keep) { m_keep_still = keep; }

  private:
    void draw_lists(const ImDrawData& data, int fb_width, int fb_height);

    // Frames the lists must stay the same before they are kept: a picture
    // costs a frame's drawing more, worth it only for an interface at rest.
    static constexpr int kStillFrames = 2;

    GlProgram m_program;
    GLuint m_vao = 0, m_vbo = 0, m_ibo = 0, m_font = 0;
    InterfacePicture m_picture;
    bool m_keep_still = true;
    bool m_picture_valid = false;
    int m_still = 0; // frames in a row with the same lists
    std::vector<unsigned char> m_this_frame, m_last_frame;
    std::vector<PixelRect> m_covered;
    Drawn m_drawn = Drawn::Nothing;
};

} // namespace render
