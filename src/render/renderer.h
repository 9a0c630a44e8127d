// One frame of the game's picture: the 3D scene (at the render scale, then
// stretched over the frame), then markers and the interface at full size,
// then optional developer windows, into the bound framebuffer.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "render/overlay.h"
#include "render/renderer_still_frame.h"
#include "render/scene_renderer.h"
#include "render/upscaler.h"

namespace render {

class Renderer {
  public:
    // Needs a current GL 3.3 context; on failure says why in `error`.
    bool init(std::string& error);
    // Sets the engine's screen size and aspect, draws the frame. `extra` runs
    // inside the ImGui frame (the inspector's windows). False when the frame
    // was left undrawn (only with set_skip_still_frames).
    bool draw_frame(int width, int height, float dt, const std::function<void()>& extra = {});
    // On: a frame that would show exactly what the last drawn one did is not
    // drawn (the window then keeps showing the last; off for pictures that
    // are read back). forget_last_frame() draws the next one whatever it is.
    void set_skip_still_frames(bool skip) { m_skip_still = skip; }
    void forget_last_frame() { m_still.forget(); }

    // The share of each side of the frame the 3D scene is drawn at, 0.5..1
    // (1, the default, draws straight into the frame).
    void set_scene_scale(float scale);
    float scene_scale() const { return m_scale; }

    SceneRenderer& scene() { return m_scene; }
    Overlay& overlay() { return m_overlay; }

  private:
    void draw_scene(int width, int height);

    SceneRenderer m_scene;
    Overlay m_overlay;
    Upscaler m_upscaler;
    float m_scale = 1.f;
    bool m_skip_still = false;
    StillFrame m_still;
    std::vector<unsigned char> m_interface_bytes, m_under_bytes;
};

} // namespace render
