#include "render/renderer.h"

#include <algorithm>

#include "engine/graphics/camera.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/screen.h"
#include "engine/world.h"
#include "render/frame_pacing.h"
#include "render/screen_cover.h"

namespace render {

bool Renderer::init(std::string& error) {
    if (!m_scene.init()) {
        error = "the 3D shaders did not build (see the log)";
        return false;
    }
    if (!m_overlay.init()) {
        error = "the interface shaders did not build (see the log)";
        return false;
    }
    // Without it the scene is drawn at full size (one log line).
    m_upscaler.init();
    return true;
}

void Renderer::set_scene_scale(float scale) {
    m_scale = std::clamp(scale, kMinRenderScale, 1.f);
}

void Renderer::draw_frame(int width, int height, float dt, const std::function<void()>& extra) {
    if (width <= 0 || height <= 0) return;
    eng::ui::set_screen_size(float(width), float(height));
    eng::Camera::set_screen_aspect(float(width) / float(height));
    // The splash and loading screens hide the scene: it is not drawn.
    if (eng::World::exists() &&
        interface_hides_scene(eng::ui::collect_draw_items(), float(width), float(height))) {
        m_scene.skip(width, height);
        eng::Camera::set_screen_aspect(float(width) / float(height));
    } else {
        draw_scene(width, height);
    }
    m_overlay.begin(width, height, dt);
    m_overlay.draw_game_layer(m_scene.last_view().camera);
    if (extra) extra();
    m_overlay.end(width, height);
}

void Renderer::draw_scene(int width, int height) {
    int sw = width, sh = height;
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    if (m_scale < 0.999f && m_upscaler.begin(width, height, m_scale, sw, sh)) {
        m_scene.render(sw, sh);
        m_upscaler.finish(GLuint(target), width, height);
        // The camera keeps the frame's own aspect for the markers.
        eng::Camera::set_screen_aspect(float(width) / float(height));
    } else {
        m_upscaler.release(); // a full-size picture less while at full size
        m_scene.render(width, height);
    }
}

} // namespace render
