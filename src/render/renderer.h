// One frame of the game's picture: the 3D scene, then markers and the
// interface, then optional developer windows, into the bound framebuffer.
#pragma once
#include <functional>
#include <string>

#include "render/overlay.h"
#include "render/scene_renderer.h"

namespace render {

class Renderer {
  public:
    // Needs a current GL 3.3 context; on failure says why in `error`.
    bool init(std::string& error);
    // Sets the engine's screen size and aspect, draws the frame. `extra` runs
    // inside the ImGui frame (the inspector's windows).
    void draw_frame(int width, int height, float dt, const std::function<void()>& extra = {});

    SceneRenderer& scene() { return m_scene; }
    Overlay& overlay() { return m_overlay; }

  private:
    SceneRenderer m_scene;
    Overlay m_overlay;
};

} // namespace render
