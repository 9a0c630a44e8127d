// Draws Dear ImGui's draw data with OpenGL 3.3 through libepoxy (the HUD,
// the markers and the developer inspector all end up as ImGui draw lists).
#pragma once
#include <epoxy/gl.h>

#include "render/gl_program.h"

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
    void render(const ImDrawData* data, int fb_width, int fb_height);

  private:
    GlProgram m_program;
    GLuint m_vao = 0, m_vbo = 0, m_ibo = 0, m_font = 0;
};

} // namespace render
