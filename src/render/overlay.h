// The 2D layer over the 3D picture: one Dear ImGui context that draws the
// interface widgets, the on-screen markers and (in the window) the developer
// inspector. ImGui's own widgets are used only by the inspector; the game's
// interface takes its input through the engine's event system.
#pragma once
#include <imgui.h>
#include <memory>
#include <string>

#include "render/hud_draw.h"
#include "render/imgui_gl.h"

namespace render {

inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class Overlay {
  public:
    Overlay() = default;
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;
    ~Overlay();

    // Needs a current GL context. A missing font falls back to ImGui's own
    // (with one log line).
    bool init(const std::string& font_path = kFontPath);
    // Starts a frame of `width` x `height` pixels.
    void begin(int width, int height, float dt);
    // Draws the current World's interface and markers (behind the inspector).
    void draw_game_layer(const eng::Camera* camera);
    // Ends the frame and draws everything into the bound framebuffer.
    void end(int fb_width, int fb_height) {
        finish(fb_width, fb_height);
        draw(fb_width, fb_height);
    }
    // The two halves of end(): the frame's draw lists (no GL), then drawing them.
    const ImDrawData* finish(int fb_width, int fb_height);
    void draw(int fb_width, int fb_height);
    // The markers' own list, drawn under the rest (after finish()). They move
    // whenever the view turns, so they are kept apart from the interface's
    // lists, which can then stay the same while the player looks around.
    const ImDrawData* under_data() const { return &m_under_data; }
    ImGuiGl& gl() { return m_gl; }

    HudStyle& style() { return m_style; }
    ImFont* hud_font() const { return m_hud_font; }
    bool font_loaded() const { return m_font_loaded; }
    int last_item_count() const { return m_items; }

  private:
    void draw_notice(ImDrawList& dl, const char* text, float top);
    static constexpr double kKeptAsideSeconds = 12.0;

    ImGuiContext* m_ctx = nullptr;
    std::unique_ptr<ImDrawList> m_under;
    ImDrawList* m_under_list = nullptr; // what m_under_data points to
    ImDrawData m_under_data;
    ImGuiGl m_gl;
    ImFont* m_hud_font = nullptr;
    bool m_font_loaded = false;
    HudStyle m_style;
    float m_width = 0, m_height = 0;
    double m_clock = 0;
    FrameRateMeter m_rate;
    int m_items = 0;
};

} // namespace render
