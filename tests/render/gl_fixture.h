// A hidden offscreen GL context shared by the render tests, with a helper
// that draws the current World into a picture. Tests skip when the machine
// has no OpenGL 3.3.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "render/gl_window.h"
#include "render/render_target.h"
#include "render/scene_renderer.h"

namespace render_test {

struct Gl {
    render::GlWindow window;
    std::unique_ptr<render::SceneRenderer> scene;
    std::string error;
    bool ok = false;
};

inline Gl& gl() {
    static Gl* g = [] {
        auto* out = new Gl; // lives until exit: GL teardown order at exit is not worth the risk
        render::GlWindowOptions o;
        o.offscreen = true;
        o.width = 320, o.height = 180;
        if (out->window.open(o, out->error)) {
            out->scene = std::make_unique<render::SceneRenderer>();
            out->ok = out->scene->init();
            if (!out->ok) out->error = "shaders did not build";
        }
        return out;
    }();
    return *g;
}

#define REQUIRE_GL()                                                                                         \
    do {                                                                                                     \
        if (!render_test::gl().ok) GTEST_SKIP() << render_test::gl().error;                                  \
    } while (0)

inline render::Image draw(int w = 320, int h = 180) {
    render::RenderTarget target;
    target.create(w, h);
    target.bind();
    gl().scene->render(w, h);
    render::Image img = target.read();
    render::RenderTarget::bind_default();
    return img;
}

struct Rgb {
    int r, g, b;
};
inline Rgb pixel(const render::Image& img, int x, int y) {
    const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
}
// Mean brightness (0..255) over a rectangle.
inline double brightness(const render::Image& img, int x0, int y0, int x1, int y1) {
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n) {
            Rgb p = pixel(img, x, y);
            sum += (p.r + p.g + p.b) / 3.0;
        }
    return n ? sum / n : 0;
}

} // namespace render_test
