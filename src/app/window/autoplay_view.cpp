/*
 * Plays an autoplay run at a pace a person can watch, and draws the caption over it. The run
 * itself belongs to run_autoplay; a hook set on the console beforehand counts frames, presents
 * some of them and, on the desktop, sleeps until the next is due. Focus changes are passed to the
 * world, with held input treated differently during a watched run.
 */
#include "app/window/autoplay_view.h"

#include <imgui.h>

#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>

#include "app/autoplay/autoplay.h"
#include "app/console.h"
#include "app/window/desktop_input.h"
#include "engine/world.h"

#ifdef __EMSCRIPTEN__
extern "C" void roadside_next_frame(); // the page draws and delivers input meanwhile (web/glue)
#endif

namespace app::window {

int watch_autoplay(const Options& o, const std::function<void()>& present) {
    AutoplayOptions plan;
    std::string error;
    if (!o.levels.empty() && !parse_level_range(o.levels, plan, error)) {
        std::cerr << "roadside: " << error << '\n';
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    // Zero or a negative speed falls back to 1, which also keeps the division below valid.
    const double speed = o.speed > 0 ? o.speed : 1.0;
    // At more than normal speed a picture every few frames is enough.
    const int frames_per_picture = std::max(1, static_cast<int>(std::ceil(speed)));
    // Real time per game frame: a fixed step of 0.02 s at speed 2 gives 10 ms. At speed 2.5 the
    // line above presents one frame in three.
    const auto step = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(eng::world().fixed_step / speed));
    Clock::time_point next = Clock::now();
    int frame = 0;
    Console console;
    console.after_frame = [&] {
        if (++frame % frames_per_picture == 0) present();
#ifdef __EMSCRIPTEN__
        if (frame % frames_per_picture == 0) roadside_next_frame(); // the browser's frames pace it
        return;
#endif
        // Advancing from the previous deadline, not from the current time, keeps small oversleeps
        // from adding up. A lag of up to 250 ms is made up by skipping sleeps.
        next += step;
        const Clock::time_point now = Clock::now();
        if (next > now)
            std::this_thread::sleep_until(next);
        else if (now - next > std::chrono::milliseconds(250))
            next = now; // drawing is slower than the game: fall behind, not rush later
    };
    present();
    return run_autoplay(console, plan, std::cout);
}

void focus_changed(bool has_focus, bool watching_autoplay, DesktopInput& input, eng::World& world) {
    if (!has_focus && !watching_autoplay) input.release_all();
    world.notify_focus(has_focus);
}

void draw_autoplay_caption(const std::string& text) {
    const ImGuiViewport* view = ImGui::GetMainViewport();
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const std::string line =
        "Autoplay  " + (text.empty() ? std::string("starting") : text) + "   (Esc stops)";
    // Text grows with the window but never shrinks: a height of 1080 gives 1.5, and 600 gives 1.
    const float scale = std::max(1.f, view->Size.y / 720.f);
    const float size = ImGui::GetFontSize() * 1.1f * scale;
    const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, view->Size.x - 40.f, 0.f, line.c_str());
    const ImVec2 at{view->Pos.x + (view->Size.x - extent.x) / 2.f,
                    view->Pos.y + view->Size.y - extent.y - 24.f};
    // The box goes in before the text because the draw list paints in order.
    draw->AddRectFilled({at.x - 14.f, at.y - 8.f}, {at.x + extent.x + 14.f, at.y + extent.y + 8.f},
                        IM_COL32(10, 12, 18, 200), 8.f);
    draw->AddText(ImGui::GetFont(), size, at, IM_COL32(255, 225, 120, 255), line.c_str());
}

} // namespace app::window
