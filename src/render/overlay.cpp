#include "render/overlay.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <imgui.h>

#include "engine/files.h"
#include "engine/graphics/camera.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/ui/draw_list.h"
#include "engine/world.h"

namespace render {

Overlay::~Overlay() {
    m_under.reset(); // before the context its shared data lives in
    if (m_ctx) ImGui::DestroyContext(m_ctx);
}

bool Overlay::init(const std::string& font_path) {
    IMGUI_CHECKVERSION();
    m_ctx = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_ctx);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // the inspector keeps no layout file
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    m_under = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    // The inspector feeds io.KeysDown by ImGui's own key numbers.
    for (int i = 0; i < ImGuiKey_COUNT; ++i)
        io.KeyMap[i] = i;

    std::error_code ec;
    if (std::filesystem::exists(font_path, ec)) {
        ImFontConfig small;
        small.OversampleH = 2;
        io.Fonts->AddFontFromFileTTF(font_path.c_str(), 15.f, &small, io.Fonts->GetGlyphRangesDefault());
        // The HUD scales one large rasterisation to any size.
        ImFontConfig large;
        large.OversampleH = 1;
        m_hud_font =
            io.Fonts->AddFontFromFileTTF(font_path.c_str(), 48.f, &large, io.Fonts->GetGlyphRangesDefault());
        m_font_loaded = m_hud_font != nullptr;
    }
    if (!m_font_loaded) {
        eng::log::error("renderer: font " + font_path + " not found; using the built-in font");
        io.Fonts->Clear();
        m_hud_font = io.Fonts->AddFontDefault();
    }
    m_style.font = m_hud_font;
    return m_gl.init();
}

void Overlay::begin(int width, int height, float dt) {
    ImGui::SetCurrentContext(m_ctx);
    ImGuiIO& io = ImGui::GetIO();
    m_width = float(width), m_height = float(height);
    io.DisplaySize = ImVec2(m_width, m_height);
    io.DeltaTime = dt > 0.f ? dt : 1.f / 60.f;
    m_clock += io.DeltaTime;
    m_rate.add(dt);
    ImGui::NewFrame();
    m_under->_ResetForNewFrame();
    m_under->PushTextureID(io.Fonts->TexID);
    m_under->PushClipRectFullScreen();
}

void Overlay::draw_game_layer(const eng::Camera* camera) {
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    m_style.screen_height = m_height;
    m_style.caret_visible = std::fmod(m_clock, 1.0) < 0.55;
    m_items = 0;
    if (!eng::World::exists()) return;
    const auto items = eng::ui::collect_draw_items();
    // Markers sit under the interface, like a world-space layer, and keep
    // off its panels.
    if (camera) {
        auto markers = eng::live_markers(camera);
        eng::arrange_markers(markers, {m_width, m_height}, marker_radius(m_height), marker_blocks(items));
        draw_markers(*m_under, markers, m_width, m_height, m_style);
    }
    if (m_style.crosshair && m_style.crosshair()) {
        draw_crosshair(dl, m_width, m_height);
        if (m_style.focus_label) draw_focus_label(dl, m_width, m_height, m_style.focus_label(), m_style);
    }
    m_items = int(items.size());
    draw_ui_items(dl, items, m_style);
    if (eng::unsaved_progress()) draw_notice(dl, "Progress could not be saved", 0.14f);
    // Progress kept aside as damaged: said once, for its first seconds.
    double ago = 0;
    if (const std::string kept = eng::kept_aside_notice(&ago); !kept.empty() && ago < kKeptAsideSeconds)
        draw_notice(dl, kept.c_str(), 0.22f);
    if (m_style.frame_rate && m_style.frame_rate() && m_rate.fps() > 0.f) {
        draw_frame_rate(dl, m_height, m_rate.fps(), m_style);
        ++m_items;
    }
}

// Over everything: while a write is outstanding (a full disk, a folder that cannot be written), and
// when progress was kept aside. `top` is the share of the height above it.
void Overlay::draw_notice(ImDrawList& dl, const char* text, float top) {
    float size = std::max(16.f, m_height * 0.03f);
    ImVec2 extent = m_hud_font->CalcTextSizeA(size, 1e9f, 0.f, text);
    if (extent.x > m_width * 0.94f) { // a long path: smaller, to fit
        size *= m_width * 0.94f / extent.x;
        extent = m_hud_font->CalcTextSizeA(size, 1e9f, 0.f, text);
    }
    const float pad = size * 0.5f;
    const ImVec2 at((m_width - extent.x) * 0.5f, m_height * top); // below the top row of the HUD
    dl.AddRectFilled(ImVec2(at.x - pad, at.y - pad * 0.6f),
                     ImVec2(at.x + extent.x + pad, at.y + extent.y + pad * 0.6f), IM_COL32(150, 20, 20, 230),
                     pad * 0.5f);
    dl.AddText(m_hud_font, size, at, IM_COL32(255, 255, 255, 255), text);
    ++m_items;
}

const ImDrawData* Overlay::finish(int fb_width, int fb_height) {
    ImGui::SetCurrentContext(m_ctx);
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    if (data && data->DisplaySize.x > 0)
        data->FramebufferScale =
            ImVec2(float(fb_width) / data->DisplaySize.x, float(fb_height) / data->DisplaySize.y);
    m_under->_PopUnusedDrawCmd();
    m_under_list = m_under.get();
    m_under_data = ImDrawData();
    m_under_data.Valid = true;
    m_under_data.CmdLists = &m_under_list;
    m_under_data.CmdListsCount = m_under->VtxBuffer.Size > 0 ? 1 : 0;
    m_under_data.TotalVtxCount = m_under->VtxBuffer.Size;
    m_under_data.TotalIdxCount = m_under->IdxBuffer.Size;
    m_under_data.DisplayPos = ImVec2(0.f, 0.f);
    m_under_data.DisplaySize = ImVec2(m_width, m_height);
    m_under_data.FramebufferScale = data ? data->FramebufferScale : ImVec2(1.f, 1.f);
    return data;
}

void Overlay::draw(int fb_width, int fb_height) {
    ImGui::SetCurrentContext(m_ctx);
    m_gl.render(ImGui::GetDrawData(), fb_width, fb_height, &m_under_data);
}

} // namespace render
