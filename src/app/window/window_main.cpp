#include "app/window/window_main.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>
#include <thread>

#include "app/autoplay/autoplay.h"
#include "app/console.h"
#include "app/game_app.h"
#include "app/window/autoplay_view.h"
#include "app/window/desktop_input.h"
#include "app/window/focus_label.h"
#include "app/window/inspector.h"
#include "app/window/key_bindings.h"
#include "app/window/key_targets.h"
#include "app/window_entry.h"
#include "content/scenes.h"
#include "engine/audio/mixer.h"
#include "engine/data_dir.h"
#include "engine/graphics/camera.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/ui/screen.h"
#include "engine/ui/touch_controls.h"
#include "engine/world.h"
#include "game/frontend/display_settings.h"
#include "render/frame_pacing.h"
#include "render/gl_window.h"
#include "render/render_target.h"
#include "render/renderer.h"
#include "render/sdl_audio.h"

#ifdef __EMSCRIPTEN__
extern "C" void roadside_next_frame(); // the page draws and delivers input meanwhile (web/glue)
#endif

namespace app::window {
namespace {

using Clock = std::chrono::steady_clock;
// Past this the game slows down instead of spiralling; enough for the ten
// frames a second of a window in the background.
constexpr int kMaxStepsPerFrame = 6;
constexpr int kDefaultScreenshotFrames = 90;

float ms_since(Clock::time_point t) {
    return std::chrono::duration<float, std::milli>(Clock::now() - t).count();
}

// Whether an ordinary window can appear at all. SDL falls back to its
// invisible "offscreen" driver when nothing else works, which is no window
// for a player.
bool display_possible() {
    if (std::getenv("SDL_VIDEODRIVER")) return true; // the user chose
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// The interface lays out and hit-tests for this size; cameras use its aspect.
void set_screen(int w, int h) {
    if (w <= 0 || h <= 0) return;
    eng::ui::set_screen_size(float(w), float(h));
    eng::Camera::set_screen_aspect(float(w) / float(h));
}

// The frame-rate readout: the "ShowFrameRate" setting, or F3.
bool g_show_frame_rate = false;

#ifdef __EMSCRIPTEN__
extern "C" int roadside_touch_screen_page(); // web/glue/library_roadside.js
#endif
bool touch_screen_page() {
#ifdef __EMSCRIPTEN__
    return roadside_touch_screen_page() != 0;
#else
    return false;
#endif
}

// What the desktop adds to the game's interface: the keys on the buttons
// they drive, the aiming dot while the view is in play, and
// the frame rate when asked for.
void use_desktop_hud(render::Renderer& renderer) {
    render::HudStyle& style = renderer.overlay().style();
    // Keys on the buttons while the keyboard plays; a touch screen hides them with its controls.
    style.key_hint = [](const eng::ui::Widget& w) {
        return eng::ui::touch_controls_shown() ? std::string() : key_badge(w);
    };
    // The dot whenever the view is in play (the look works, no panel or popup
    // over it), Use button or not: the tutorial's first step aims before it has one.
    style.crosshair = [] { return DesktopInput::view_in_play(); };
    style.focus_label = [] { return focus_label(); };
    style.frame_rate = [] { return g_show_frame_rate; };
    // The desktop walks with the keys and uses with E: the on-screen stick
    // and Use button wait for a touch. A page on a touch screen (a coarse
    // pointer and no fine one) shows them from the start.
    eng::ui::show_touch_controls(touch_screen_page());
}

// The settings the player keeps in the preferences, applied as they change:
// look sensitivity and inversion (mouse, look pad, stick) and full screen.
struct LiveSettings {
    bool fullscreen = false;
    int frames = 0;
    int render_scale = 0; // 0 automatic, else percent
    int frame_cap = 0;    // 0 the display's rate, -1 unlimited

    void apply(render::GlWindow& window, DesktopInput& input) {
        if (frames++ % 15 != 0) return; // four times a second is live enough
        render_scale = game::DisplaySettings::render_scale();
        frame_cap = game::DisplaySettings::frame_cap();
        eng::Prefs& prefs = eng::Prefs::get();
        input.set_look_settings(prefs.get_float("LookSensitivity", 1.f), prefs.get_int("InvertLook", 0) == 1);
        input.set_drag_to_look(prefs.get_int("DragToLook", 0) == 1);
        g_show_frame_rate = prefs.get_int("ShowFrameRate", 0) == 1;
        if (eng::World::exists())
            for (auto* pad : eng::world().find_objects_of_type<eng::ui::TouchPad>()) {
                pad->setting_scale = input.look_sensitivity();
                pad->invert_vertical = prefs.get_int("InvertLook", 0) == 1;
            }
        const bool want = prefs.get_int("Fullscreen", 0) == 1;
        if (want != fullscreen) {
            fullscreen = want;
            if (window.is_fullscreen() != want) window.toggle_fullscreen();
        }
    }
    // F11: the window changes and the setting follows.
    void toggle(render::GlWindow& window) {
        window.toggle_fullscreen();
        fullscreen = window.is_fullscreen();
        eng::Prefs::get().set_int("Fullscreen", fullscreen ? 1 : 0);
    }
};

// The frame cap, the automatic render scale and the frame-time log line.
// A swap that does not wait for the display (software GL, virtual machines,
// drivers without vsync) is followed by a sleep to the frame's time; a
// minimized or unfocused window draws ten frames a second at most.
struct FramePacer {
    render::AutoScale auto_scale;
    render::FrameTimeLog log;
    Clock::time_point next = Clock::now();
    int display_hz = 0;
    int frames = 0;

    float scene_scale(int setting) {
        if (setting > 0) {
            auto_scale.reset(float(setting) / 100.f); // Auto starts from the last fixed choice
            return float(setting) / 100.f;
        }
        return auto_scale.scale();
    }

    void after_frame(render::GlWindow& window, int cap, float work_ms, float scale, bool log_frames) {
        if (frames++ % 60 == 0) { // the display can change as the window moves
            SDL_DisplayMode mode{};
            const int index = SDL_GetWindowDisplayIndex(window.sdl());
            display_hz = index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 ? mode.refresh_rate : 0;
        }
        const Uint32 flags = SDL_GetWindowFlags(window.sdl());
        const bool background = (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0 ||
                                (flags & SDL_WINDOW_INPUT_FOCUS) == 0;
        const double interval = render::frame_interval_seconds(cap, display_hz, background);
        // Auto keeps the frames within the display's interval, or the cap's
        // when that is longer.
        const double budget = std::max(interval, 1.0 / double(display_hz > 0 ? display_hz : 60));
        auto_scale.set_budget(float(budget * 1000.0));
        if (!background) auto_scale.add_frame(work_ms);
        if (log_frames)
            if (auto line = log.add(std::chrono::duration<double>(Clock::now().time_since_epoch()).count(),
                                    work_ms, scale))
                eng::log::info(*line);
#ifdef __EMSCRIPTEN__
        return; // in a browser its animation frames pace the game (web/glue)
#endif
        if (interval <= 0.0) return;
        const auto step =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
        next += step;
        const Clock::time_point now = Clock::now();
        if (next > now)
            std::this_thread::sleep_until(next);
        else if (now - next > step)
            next = now; // a slow frame: start counting again rather than rush the next ones
    }
};

void boot_game(eng::World& world, const Options& o) {
    content::register_scenes(world);
    register_verbs();
    content::start(world, o.autoplay ? std::nullopt : o.level); // the autoplay starts at the splash
}

int take_screenshot(const Options& o) {
    render::GlWindow window;
    render::GlWindowOptions wo;
    wo.offscreen = true;
    wo.width = o.width, wo.height = o.height;
    std::string error;
    if (!window.open(wo, error)) {
        std::cerr << "roadside: --screenshot needs OpenGL 3.3: " << error << '\n';
        return 3;
    }
    render::Renderer renderer;
    render::RenderTarget target;
    if (!renderer.init(error) || !target.create(o.width, o.height)) {
        std::cerr << "roadside: --screenshot: " << (error.empty() ? "no offscreen framebuffer" : error)
                  << '\n';
        return 3;
    }
    use_desktop_hud(renderer);
    set_screen(o.width, o.height);
    eng::World world;
    boot_game(world, o);
    const Clock::time_point start = Clock::now();
    const int frames = o.frames.value_or(kDefaultScreenshotFrames);
    for (int i = 0; i < frames && !world.quit_requested(); ++i)
        world.step(world.fixed_step);
    // A fixed render scale shows as it would in the window; automatic has
    // no frames to judge by and draws at full size.
    const int scale = game::DisplaySettings::render_scale();
    renderer.set_scene_scale(scale > 0 ? float(scale) / 100.f : 1.f);
    target.bind();
    renderer.draw_frame(o.width, o.height, world.fixed_step);
    const render::Image image = target.read();
    render::RenderTarget::bind_default();
    eng::Prefs::get().flush();
    if (!render::write_png(image, o.screenshot)) {
        std::cerr << "roadside: cannot write " << o.screenshot << '\n';
        return 1;
    }
    const auto& s = renderer.scene().stats();
    eng::log::info("Screenshot " + o.screenshot + ": " + std::to_string(o.width) + "x" +
                   std::to_string(o.height) + " after " + std::to_string(frames) + " frames, " +
                   std::to_string(s.draw_calls) + " draw calls, " + std::to_string(int(ms_since(start))) +
                   " ms");
    return 0;
}

int play(const Options& o) {
    const Clock::time_point started = Clock::now();
    if (!display_possible()) return kNoWindow;
    render::GlWindow window;
    render::GlWindowOptions wo;
    wo.width = o.width, wo.height = o.height;
    std::string error;
    if (!window.open(wo, error)) {
        eng::log::info("No window: " + error);
        return kNoWindow;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) return kNoWindow;
    // Later starts load the linked shaders instead of building them.
    render::set_program_cache_dir(eng::data_dir() / "shader-cache");
    render::Renderer renderer;
    if (!renderer.init(error)) {
        std::cerr << "roadside: " << error << '\n';
        return kNoWindow;
    }
    use_desktop_hud(renderer);
#ifndef __EMSCRIPTEN__
    renderer.set_skip_still_frames(true); // the window keeps its last picture until one differs
#endif
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_StartTextInput();

    int w0 = 0, h0 = 0;
    window.drawable_size(w0, h0);
    set_screen(w0, h0);
    eng::World world;
    boot_game(world, o);

    DesktopInput input;
    LiveSettings settings;
    FramePacer pacer;
    Inspector inspector;
    FrameTiming timing;
    double accumulator = 0.0;
    Clock::time_point last = Clock::now();
    // The previous frame's start: the time between two starts is what the
    // screen shows a frame for (the page draws between them in the browser,
    // the swap waits for the display on the desktop), the frame-rate readout's measure.
    std::optional<Clock::time_point> previous_start;
    float shown_ms = 0.f;
    bool quit = false, first_drawn = false;
    // One frame of the window: its events, then (when `simulate`) the fixed
    // steps for the time that passed, then the picture. The autoplay steps
    // the game itself and only asks for events and pictures.
    auto present = [&](bool simulate) {
        const Clock::time_point frame_start = Clock::now();
        shown_ms = previous_start
                       ? std::chrono::duration<float, std::milli>(frame_start - *previous_start).count()
                       : 0.f;
        previous_start = frame_start;
        int w = 0, h = 0, ww = 0, wh = 0;
        window.drawable_size(w, h);
        SDL_GetWindowSize(window.sdl(), &ww, &wh);
        const float ppp = ww > 0 ? float(w) / float(ww) : 1.f;
        input.set_view({float(w), float(h)}, ppp);
        set_screen(w, h);
        settings.apply(window, input);

        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    focus_changed(false, !simulate, input, world);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    focus_changed(true, !simulate, input, world);
                else if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
                    renderer.forget_last_frame(); // the shown picture may be damaged
                continue;
            }
            if (!simulate) { // watching the autoplay: only leaving, fullscreen and the inspector
                if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE))
                    quit = true;
                else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11)
                    window.toggle_fullscreen();
                else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1)
                    inspector.visible = !inspector.visible;
                else
                    inspector.handle(e, ppp);
                continue;
            }
            inspector.handle(e, ppp);
            switch (input.handle(e, inspector.wants_mouse(), inspector.wants_keyboard())) {
            case WindowCommand::Quit:
                quit = true;
                break;
            case WindowCommand::ToggleFullscreen:
                settings.toggle(window);
                break;
            case WindowCommand::ToggleInspector:
                inspector.visible = !inspector.visible;
                break;
            case WindowCommand::ToggleFrameRate:
                g_show_frame_rate = !g_show_frame_rate;
                eng::Prefs::get().set_int("ShowFrameRate", g_show_frame_rate ? 1 : 0);
                break;
            case WindowCommand::None:
                break;
            }
        }

        // The pointer is captured while the view is in play (desktop_input.h).
        const bool focused = (SDL_GetWindowFlags(window.sdl()) & SDL_WINDOW_INPUT_FOCUS) != 0;
        input.update_capture(simulate && focused, inspector.visible); // the inspector needs the pointer

        if (simulate) {
            // Fixed simulation steps for the time that passed, drawn once.
            const Clock::time_point now = Clock::now();
            accumulator += std::chrono::duration<double>(now - last).count();
            last = now;
            const Clock::time_point sim_start = Clock::now();
            timing.steps = 0;
            while (accumulator >= world.fixed_step && timing.steps < kMaxStepsPerFrame) {
                input.before_step();
                world.step(world.fixed_step);
                accumulator -= world.fixed_step;
                ++timing.steps;
            }
            if (timing.steps == kMaxStepsPerFrame) accumulator = 0.0;
            timing.sim_ms = ms_since(sim_start);
        }

        const Clock::time_point draw_start = Clock::now();
        renderer.set_scene_scale(pacer.scene_scale(settings.render_scale));
        // A frame that would show what the window shows already is not drawn
        // nor swapped (a menu at rest).
        const bool drawn = renderer.draw_frame(w, h, shown_ms / 1000.f, [&] {
            if (!simulate) draw_autoplay_caption(autoplay_caption());
            inspector.draw(timing, renderer.scene().stats());
        });
        // The automatic scale judges the frame's own work: finished here,
        // before the swap may wait for the display.
        if (drawn && settings.render_scale == 0) glFinish();
        timing.draw_ms = ms_since(draw_start);
        float work_ms = ms_since(frame_start);
        if (drawn) window.swap();
        if (settings.render_scale != 0) work_ms = ms_since(frame_start);
        pacer.after_frame(window, settings.frame_cap, work_ms, renderer.scene_scale(), simulate);
        timing.frame_ms = ms_since(frame_start);
        if (!first_drawn) {
            first_drawn = true;
            eng::log::info("First frame drawn " + std::to_string(int(ms_since(started))) + " ms after start");
            // Opening the sound device can take a tenth of a second (longer
            // without one), so the picture comes first; the mixer carries on
            // with the sounds already started.
            eng::audio::Mixer::get().set_backend(render::make_sdl_audio_backend());
        }
    };
    int rc = 0;
    if (o.autoplay) {
        rc = watch_autoplay(o, [&] {
            present(false);
            if (quit) world.request_quit();
        });
    } else {
        while (!quit && !world.quit_requested()) {
            present(true);
#ifdef __EMSCRIPTEN__
            roadside_next_frame();
#endif
        }
    }
    eng::Prefs::get().flush();
    eng::audio::Mixer::get().set_backend(nullptr); // close the device before SDL goes
    SDL_StopTextInput();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return rc;
}

} // namespace

int run(const Options& o) {
    // The automation console and scripts read a stream: they drive the
    // headless loop, window or not.
    if (o.console || !o.script.empty()) return run_headless(o);
    if (!o.screenshot.empty()) return take_screenshot(o);
    return play(o);
}

} // namespace app::window
