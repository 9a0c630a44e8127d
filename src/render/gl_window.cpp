/*
 * Opens and closes an SDL window with its OpenGL context, and paints the window icon in memory.
 * Opening goes in a fixed order: video driver, context attributes, window, context, version check,
 * swap interval. A failure after video has started goes through close(), which releases whatever
 * exists so far, so a failed open leaves nothing behind. The other methods cope with a window that
 * is not open.
 */
#include "render/gl_window.h"

#include <algorithm>
#include <cstdint>
#include <epoxy/gl.h>
#include <string_view>
#include <vector>

namespace render {
namespace {

// The game's icon, drawn by code: a green fuel pump with its red top and
// a black hose on an amber rounded tile, 64 x 64 RGBA.
std::vector<uint32_t> icon_pixels(int n) {
    std::vector<uint32_t> px(size_t(n * n), 0u);
    // Red is the lowest byte, so on a little-endian machine the bytes lie in memory as R, G, B, A.
    // For example rgba(245, 160, 30) is 0xff1ea0f5.
    auto rgba = [](int r, int g, int b) {
        return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | 0xff000000u;
    };
    // Measures from the pixel's centre to the nearest point of the tile shrunk by r on each side;
    // only corner pixels can be too far. With n 64 and r 11.52, pixel (0, 0) is 11.02 off on both
    // axes: 242.9 against 132.7, so it stays transparent.
    auto inside_rounded = [n](int x, int y, float r) {
        const float cx = std::clamp(float(x) + 0.5f, r, float(n) - r),
                    cy = std::clamp(float(y) + 0.5f, r, float(n) - r);
        const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
        return dx * dx + dy * dy <= r * r;
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Shapes are given as fractions of the side, and a later one paints over an earlier
            // one, so the order of these tests is the stacking order.
            const float u = float(x) / float(n), v = float(y) / float(n);
            uint32_t c = 0u;
            if (inside_rounded(x, y, float(n) * 0.18f)) c = rgba(245, 160, 30);
            if (u > 0.22f && u < 0.58f && v > 0.22f && v < 0.86f) c = rgba(20, 128, 96);  // pump body
            if (u > 0.22f && u < 0.58f && v > 0.14f && v < 0.26f) c = rgba(215, 40, 30);  // top
            if (u > 0.28f && u < 0.52f && v > 0.32f && v < 0.46f) c = rgba(30, 240, 140); // screen
            if (u > 0.16f && u < 0.64f && v > 0.84f && v < 0.9f) c = rgba(40, 40, 40);    // base
            // Two bars, one going right from the body and one going down, share a corner at u 0.73
            // to 0.78.
            const bool hose = (u > 0.58f && u < 0.78f && v > 0.30f && v < 0.35f) ||
                              (u > 0.73f && u < 0.78f && v > 0.30f && v < 0.70f);
            if (hose) c = rgba(25, 25, 25);
            if (u > 0.68f && u < 0.84f && v > 0.66f && v < 0.74f) c = rgba(25, 25, 25); // nozzle
            px[size_t(y * n + x)] = c;
        }
    return px;
}

void set_icon(SDL_Window* w) {
    constexpr int n = 64;
    std::vector<uint32_t> px = icon_pixels(n);
    // The surface uses the memory of `px` without copying it, so `px` must outlive it. SDL keeps
    // its own copy of the icon, so both can go afterwards.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), n, n, 32, n * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    SDL_SetWindowIcon(w, s);
    SDL_FreeSurface(s);
}

} // namespace

GlWindow::~GlWindow() {
    close();
}

bool GlWindow::open(const GlWindowOptions& o, std::string& error) {
    // SDL picks its video driver during initialisation, so the hint must be set first.
    if (o.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return false;
    }
    // Set before anything else can fail, so that close() also shuts video down after a
    // half-finished open.
    m_sdl_video = true;
    // The attributes must be set before the window is created, since they shape its pixel format
    // as well as the context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#ifdef __EMSCRIPTEN__
    // In a browser: WebGL 2, which is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With a stencil the 3D pass clears depth and stencil as one plain store.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // With high DPI allowed, the drawable can have more pixels than the width and height asked
    // for; drawable_size() gives the real count.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (o.resizable && !o.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    m_window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                o.height, flags);
    if (!m_window) {
        // The SDL error is read before close(), whose own SDL calls could replace it.
        error = std::string("cannot open a window: ") + SDL_GetError();
        close();
        return false;
    }
    if (!o.offscreen) set_icon(m_window);
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    // epoxy asks the current context, so this has to follow SDL_GL_MakeCurrent.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available (version " + std::to_string(epoxy_gl_version()) + ")";
        close();
        return false;
    }
    // Offscreen there is no display to wait for, so vsync is ignored.
    SDL_GL_SetSwapInterval(o.vsync && !o.offscreen ? 1 : 0);
    return true;
}

// Releases in reverse order of creation: context, window, video. The members are cleared, so a
// second call, such as the destructor's, does nothing.
void GlWindow::close() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    m_context = nullptr;
    m_window = nullptr;
    if (m_sdl_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    m_sdl_video = false;
}

// Gives 0 x 0 when no window is open.
void GlWindow::drawable_size(int& w, int& h) const {
    w = h = 0;
    if (m_window) SDL_GL_GetDrawableSize(m_window, &w, &h);
}

bool GlWindow::is_fullscreen() const {
    // The desktop flag includes SDL's plain fullscreen bit, so either kind of fullscreen counts.
    return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GlWindow::toggle_fullscreen() {
    if (!m_window) return;
    const bool full = SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

} // namespace render
