// An SDL window with an OpenGL 3.3 core context. Offscreen mode selects
// SDL's "offscreen" video driver, which needs no display at all.
#pragma once
#include <SDL.h>
#include <string>

namespace render {

struct GlWindowOptions {
    std::string title = "Roadside";
    int width = 1280, height = 720;
    bool offscreen = false; // hidden, no display needed
    bool resizable = true;
    bool vsync = true;
};

class GlWindow {
  public:
    GlWindow() = default;
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
    ~GlWindow();

    // Initialises SDL video and opens the window; on failure returns false
    // and says why in `error`.
    bool open(const GlWindowOptions& options, std::string& error);
    void close();
    bool is_open() const { return m_context != nullptr; }
    SDL_Window* sdl() const { return m_window; }
    // Drawable size in pixels.
    void drawable_size(int& w, int& h) const;
    void swap() const { SDL_GL_SwapWindow(m_window); }
    void toggle_fullscreen();
    bool is_fullscreen() const;

  private:
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    bool m_sdl_video = false;
};

} // namespace render
