#include "render/gl_window.h"

#include <epoxy/gl.h>
#include <string_view>

namespace render {

GlWindow::~GlWindow() {
    close();
}

bool GlWindow::open(const GlWindowOptions& o, std::string& error) {
    if (o.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return false;
    }
    m_sdl_video = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (o.resizable && !o.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    m_window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                o.height, flags);
    if (!m_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        close();
        return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available (version " + std::to_string(epoxy_gl_version()) + ")";
        close();
        return false;
    }
    SDL_GL_SetSwapInterval(o.vsync && !o.offscreen ? 1 : 0);
    return true;
}

void GlWindow::close() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    m_context = nullptr;
    m_window = nullptr;
    if (m_sdl_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    m_sdl_video = false;
}

void GlWindow::drawable_size(int& w, int& h) const {
    w = h = 0;
    if (m_window) SDL_GL_GetDrawableSize(m_window, &w, &h);
}

void GlWindow::toggle_fullscreen() {
    if (!m_window) return;
    const bool full = SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

} // namespace render
