/*
 * Draws a frame by rendering the 3D scene first and the overlay on top of it, once both have built
 * their shaders in init().
 */
#include "render/renderer.h"

#include "engine/graphics/camera.h"
#include "engine/ui/screen.h"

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
    return true;
}

void Renderer::draw_frame(int width, int height, float dt, const std::function<void()>& extra) {
    if (width <= 0 || height <= 0) return;
    eng::ui::set_screen_size(float(width), float(height));
    eng::Camera::set_screen_aspect(float(width) / float(height));
    m_scene.render(width, height);
    m_overlay.begin(width, height, dt);
    // render() has just chosen this view, so the scene must be drawn before the layer that uses
    // its camera.
    m_overlay.draw_game_layer(m_scene.last_view().camera);
    if (extra) extra();
    m_overlay.end(width, height);
}

} // namespace render
