#include "render/renderer.h"

#include <algorithm>

#include "engine/graphics/camera.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/screen.h"
#include "engine/world.h"
#include "render/frame_pacing.h"
#include "render/imgui_gl_cache.h"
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

bool Renderer::draw_frame(int width, int height, float dt, const std::function<void()>& extra) {
    if (width <= 0 || height <= 0) return false;
    eng::ui::set_screen_size(float(width), float(height));
    const float aspect = float(width) / float(height);
    eng::Camera::set_screen_aspect(aspect);
    // The splash and loading screens hide the scene: it is not drawn.
    const bool hidden = eng::World::exists() &&
                        interface_hides_scene(eng::ui::collect_draw_items(), float(width), float(height));
    // The interface's lists first: with the scene, they tell whether the
    // frame is the last one again.
    const View view = choose_view(aspect);
    m_overlay.begin(width, height, dt);
    m_overlay.draw_game_layer(view.camera);
    if (extra) extra();
    const ImDrawData* lists = m_overlay.finish(width, height);
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    if (m_skip_still && lists) {
        draw_data_bytes(*lists, width, height, m_interface_bytes);
        draw_data_bytes(*m_overlay.under_data(), width, height, m_under_bytes);
        if (!m_interface_bytes.empty()) {
            m_interface_bytes.insert(m_interface_bytes.end(), m_under_bytes.begin(), m_under_bytes.end());
            const float scale = hidden ? 0.f : m_scale;
            m_interface_bytes.insert(m_interface_bytes.end(), reinterpret_cast<const unsigned char*>(&scale),
                                     reinterpret_cast<const unsigned char*>(&scale) + sizeof scale);
            m_interface_bytes.push_back(static_cast<unsigned char>(target & 0xff));
        }
        const bool still = m_still.same_as_last(m_interface_bytes, [&](std::vector<unsigned char>& out) {
            if (hidden) {
                out.assign(1, 0); // nothing of the scene shows
            } else {
                scene_bytes(view, out);
            }
        });
        if (still) return false;
    }
    if (hidden) {
        m_scene.skip(width, height);
        eng::Camera::set_screen_aspect(aspect);
    } else {
        draw_scene(width, height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    m_overlay.draw(width, height);
    return true;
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
