// Draws the current World's 3D scene with OpenGL 3.3: sky, lit flat-shaded
// primitives (instanced, one draw call per shape and pass), outlines,
// see-through objects and particles, into the bound framebuffer.
#pragma once
#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "render/gl_program.h"

namespace eng {
class Camera;
}

namespace render {

struct FrameStats {
    int draw_calls = 0;
    int triangles = 0; // handed to GL by the shape passes (before back faces are culled)
    int instances = 0;
    int culled = 0; // shapes out of view, not drawn
    int outlined = 0;
    int lights = 0;
    int particles = 0;
};

// What the picture is seen from: the current camera, or a default view of
// the origin when the scene has none.
struct View {
    const eng::Camera* camera = nullptr;
    glm::vec3 eye{0.f};
    glm::mat4 view{1.f};
    glm::mat4 projection{1.f};
};
View choose_view(float aspect);

class SceneRenderer {
  public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current GL context; false (with a log line) if shaders fail.
    bool init();
    // Draws into the bound framebuffer, `width` x `height` pixels.
    void render(int width, int height);
    // A frame where nothing of the scene shows: only the view is chosen (the
    // markers use it) and the statistics cleared.
    void skip(int width, int height);
    // The least a frame of this size can cost: cleared, then covered once by
    // a full-screen quad with the lit shader and no lamps. The benchmark
    // measures frames against it.
    void render_floor(int width, int height);
    const FrameStats& stats() const { return m_stats; }
    const View& last_view() const { return m_view; }

  private:
    struct Impl;
    std::unique_ptr<Impl> m;
    FrameStats m_stats;
    View m_view;
};

} // namespace render
