// Frame time of the station at 1280x720 on whatever OpenGL the machine has
// (software llvmpipe through SDL's offscreen driver on a server), the game's
// own update inside a gameplay frame, the time to the first frame, and peak
// memory. Beside each frame, measured in the same run, the floor: the same
// frame size cleared and covered once by the lit shader (x_floor is the
// frame's time over it). The auto/ cases let the automatic render scale
// keep the frames within 16.7 ms and report their 99th percentile. Reports
// and exits 0 without GL. The goals are measured on two cores:
// `LP_NUM_THREADS=2 taskset -c 0,1 bench_render_frame` (the auto/ cases on
// one: `LP_NUM_THREADS=1 taskset -c 0 bench_render_frame --benchmark_filter=auto`).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#ifdef ROADSIDE_HAVE_WINDOW
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "content/station/car_templates.h"
#include "engine/graphics/light.h"
#include "engine/graphics/sky.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/world.h"
#include "render/frame_pacing.h"
#include "render/gl_window.h"
#include "render/render_target.h"
#include "render/renderer.h"
#include "render/showcase_scene.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Peak resident memory of this process, kilobytes (VmHWM).
long peak_memory_kb() {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == "VmHWM:") {
            long kb = 0;
            in >> kb;
            return kb;
        }
        in.ignore(1 << 12, '\n');
    }
    return 0;
}

struct Bench {
    render::GlWindow window;
    std::unique_ptr<render::Renderer> renderer;
    render::RenderTarget target;
    double first_frame_ms = 0;    // start to the game's first drawn frame (its splash)
    double first_3d_frame_ms = 0; // start to the first drawn frame of the station
};
Bench* g = nullptr;

void finish() {
    // Reading one pixel waits until the frame is really drawn.
    unsigned char px[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
}

void report(benchmark::State& state);

using Clock = std::chrono::steady_clock;
double ms_between(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The median of 30 floor frames.
double floor_ms() {
    g->target.bind();
    std::vector<double> t;
    for (int i = 0; i < 35; ++i) {
        const auto a = Clock::now();
        g->renderer->scene().render_floor(kWidth, kHeight);
        finish();
        if (i >= 5) t.push_back(ms_between(a, Clock::now()));
    }
    std::nth_element(t.begin(), t.begin() + std::ptrdiff_t(t.size() / 2), t.end());
    return t[t.size() / 2];
}

// Times the loop's frames and sets the counters that compare them with the
// floor, measured before and after.
struct FloorRatio {
    double before = floor_ms();
    double total_ms = 0;
    int frames = 0;
    void add(double ms) { total_ms += ms, ++frames; }
    void report(benchmark::State& state) {
        const double floor = 0.5 * (before + floor_ms());
        state.counters["floor_ms"] = floor;
        state.counters["x_floor"] = frames ? total_ms / frames / floor : 0.0;
    }
};

void frame(benchmark::State& state, bool night, int extra_cars) {
    eng::World world;
    world.register_scene(0, "showcase", [&](eng::Scene& s) {
        render::ShowcaseOptions o;
        o.night = night;
        o.extra_cars = extra_cars;
        render::build_showcase(s, o);
    });
    world.load_scene(0);
    world.run_frames(2);
    FloorRatio ratio;
    g->target.bind();
    for (auto _ : state) {
        const auto t = Clock::now();
        g->renderer->draw_frame(kWidth, kHeight, 1.f / 60.f);
        finish();
        ratio.add(ms_between(t, Clock::now()));
    }
    report(state);
    ratio.report(state);
    state.counters["first_frame_ms"] = g->first_frame_ms;
    state.counters["first_3d_frame_ms"] = g->first_3d_frame_ms;
}

void report(benchmark::State& state) {
    const auto& s = g->renderer->scene().stats();
    state.counters["draw_calls"] = s.draw_calls;
    state.counters["triangles"] = s.triangles;
    state.counters["shapes"] = s.instances;
    state.counters["culled"] = s.culled;
    state.counters["lights"] = s.lights;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = double(peak_memory_kb()) / 1024.0;
}

// The game's own gameplay scene at a level in play: the opening has run,
// the objective is confirmed, the player looks at the station and the cars
// come. Each frame is one simulation step (the game's update) and a drawing.
// The main menu as the game shows it after the splash, with the daily
// reward's pop-up over it: mostly interface, over a small 3D scene. With
// `window`, as the window draws it: a frame that shows what the last one did
// is left undrawn.
void main_menu(benchmark::State& state, bool window) {
    eng::World world;
    content::register_scenes(world);
    content::start(world, std::nullopt);
    for (int i = 0; i < 400; ++i)
        world.step(world.fixed_step);
    FloorRatio ratio;
    g->target.bind();
    g->renderer->set_skip_still_frames(window);
    int drawn = 0;
    for (auto _ : state) {
        world.step(world.fixed_step);
        const auto t = Clock::now();
        drawn += g->renderer->draw_frame(kWidth, kHeight, 1.f / 60.f);
        finish();
        ratio.add(ms_between(t, Clock::now()));
    }
    g->renderer->set_skip_still_frames(false);
    report(state);
    ratio.report(state);
    state.counters["drawn_pct"] = state.iterations() ? 100.0 * drawn / double(state.iterations()) : 0.0;
}

// Starts `level` and plays its opening until the objective is confirmed;
// false when the objective never showed.
bool start_in_play(eng::World& world, int level) {
    content::register_scenes(world);
    content::start(world, level);
    eng::ui::Button* ok = nullptr;
    for (int i = 0; i < 1200 && !ok; ++i) {
        world.step(world.fixed_step);
        if (eng::GameObject* o = world.find("HUD/objectivesPopUp/OK"); o && o->active_in_hierarchy())
            ok = o->get_component<eng::ui::Button>();
    }
    if (ok) eng::ui::click(*ok);
    return ok != nullptr;
}

void game_frame(benchmark::State& state, int level) {
    eng::World world;
    const bool in_play = start_in_play(world, level);
    world.run_frames(60);
    FloorRatio ratio;
    g->target.bind();
    double update_ms = 0;
    for (auto _ : state) {
        const auto t = Clock::now();
        world.step(world.fixed_step);
        const auto t1 = Clock::now();
        update_ms += ms_between(t, t1);
        g->renderer->draw_frame(kWidth, kHeight, 1.f / 60.f);
        finish();
        ratio.add(ms_between(t1, Clock::now()));
    }
    report(state);
    ratio.report(state);
    state.counters["update_ms"] = state.iterations() ? update_ms / double(state.iterations()) : 0.0;
    state.counters["in_play"] = in_play ? 1 : 0;
}

// The game's station at night in level `level`, every lamp lit, with
// `cars` parked cars from the game's own templates in rows on the forecourt
// and the road (besides the level's own), seen from the player's place.
void light_the_night(eng::World& world, int cars) {
    world.service<eng::Sky>().set(eng::SkySettings::night());
    for (auto* light : world.find_objects_of_type<eng::Light>(true))
        if (light->type == eng::LightType::Directional) light->set_enabled(false);
    eng::GameObject* station = world.find_any("Station");
    const auto templates = content::car_templates();
    for (int i = 0; i < cars && station; ++i) {
        eng::GameObject& car = templates[size_t(i) % templates.size()](station);
        // Rows across the forecourt west of the canopy and along the road.
        const float x = -38.f + 5.5f * float(i % 12);
        const float z = i < 36 ? -12.f + 6.f * float(i / 12) : -24.f + 4.f * float((i - 36) / 12);
        car.transform.local_position = {x, 0.f, z};
        car.transform.local_rotation = eng::euler_to_quat({0.f, 90.f, 0.f});
    }
}

void game_night(benchmark::State& state, int level, int cars) {
    eng::World world;
    start_in_play(world, level);
    light_the_night(world, cars);
    world.run_frames(30);
    FloorRatio ratio;
    g->target.bind();
    double update_ms = 0, submit_ms = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        world.step(world.fixed_step);
        const auto t1 = Clock::now();
        g->renderer->draw_frame(kWidth, kHeight, 1.f / 60.f);
        const auto t2 = Clock::now();
        finish();
        update_ms += ms_between(t0, t1);
        submit_ms += ms_between(t1, t2);
        ratio.add(ms_between(t1, Clock::now()));
    }
    // ROADSIDE_BENCH_PNG=file keeps the last night frame, to compare the
    // picture between versions of the renderer.
    if (const char* png = std::getenv("ROADSIDE_BENCH_PNG")) render::write_png(g->target.read(), png);
    report(state);
    ratio.report(state);
    const double n = state.iterations() ? double(state.iterations()) : 1.0;
    state.counters["update_ms"] = update_ms / n;
    state.counters["submit_ms"] = submit_ms / n; // building and issuing the frame, before the GPU finishes
    state.counters["lamps_lit"] = [&] {
        int lit = 0;
        for (auto* light : world.find_objects_of_type<eng::Light>())
            lit += light->lit() && light->type != eng::LightType::Directional;
        return lit;
    }();
}

// A level in play (`night`: the night station with 60 cars) with the
// automatic render scale on: each frame's work decides the next frame's
// scale, as in the window. Reports the 99th percentile of the frames and
// the scale they settled at.
void auto_scale(benchmark::State& state, int level, bool night) {
    eng::World world;
    start_in_play(world, level);
    if (night) light_the_night(world, 60);
    world.run_frames(30);
    render::AutoScale scale;
    g->target.bind();
    std::vector<float> times;
    float lowest = 1.f;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        world.step(world.fixed_step);
        g->renderer->set_scene_scale(scale.scale());
        g->renderer->draw_frame(kWidth, kHeight, 1.f / 60.f);
        finish();
        const float ms = float(ms_between(t0, Clock::now()));
        times.push_back(ms);
        scale.add_frame(ms);
        lowest = std::min(lowest, scale.scale());
    }
    g->renderer->set_scene_scale(1.f);
    report(state);
    // The first second is the scale finding its level; the rest is play.
    const size_t skip = std::min<size_t>(60, times.size() / 2);
    std::vector<float> settled(times.begin() + std::ptrdiff_t(skip), times.end());
    if (!settled.empty()) {
        const size_t at = std::min(settled.size() - 1, settled.size() * 99 / 100);
        std::nth_element(settled.begin(), settled.begin() + std::ptrdiff_t(at), settled.end());
        state.counters["p99_ms"] = settled[at];
    }
    state.counters["scale_pct"] = scale.scale() * 100.f;
    state.counters["lowest_pct"] = lowest * 100.f;
}

} // namespace

int main(int argc, char** argv) {
    const auto t0 = Clock::now();
    Bench bench;
    g = &bench;
    render::GlWindowOptions o;
    o.offscreen = true;
    o.width = kWidth, o.height = kHeight;
    std::string error;
    if (!bench.window.open(o, error)) {
        std::printf("bench_render_frame: skipped, no OpenGL context: %s\n", error.c_str());
        return 0;
    }
    bench.renderer = std::make_unique<render::Renderer>();
    if (!bench.renderer->init(error) || !bench.target.create(kWidth, kHeight)) {
        std::printf("bench_render_frame: skipped, renderer did not start: %s\n", error.c_str());
        return 0;
    }
    auto since_start = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); };
    {
        // Time to first frame as the game starts: context, shaders, font,
        // the game's boot, one step, one drawn frame (the splash).
        eng::World world;
        content::register_scenes(world);
        content::start(world, std::nullopt);
        world.step(world.fixed_step);
        bench.target.bind();
        bench.renderer->draw_frame(kWidth, kHeight, world.fixed_step);
        finish();
        bench.first_frame_ms = since_start();
    }
    {
        // And to the first picture of the station (the 3D shaders' first use).
        eng::World world;
        world.register_scene(0, "showcase", [](eng::Scene& s) { render::build_showcase(s); });
        world.load_scene(0);
        world.step(1.f / 60.f);
        bench.target.bind();
        bench.renderer->draw_frame(kWidth, kHeight, 1.f / 60.f);
        finish();
        bench.first_3d_frame_ms = since_start();
    }
    std::printf("GL: %s | %s\n", glGetString(GL_VERSION), glGetString(GL_RENDERER));
    std::printf("time to first frame: %.1f ms (game splash), %.1f ms (station, 3D)\n", bench.first_frame_ms,
                bench.first_3d_frame_ms);

    benchmark::RegisterBenchmark("frame/day_station", frame, false, 0)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("frame/night_station", frame, true, 0)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("frame/night_60_cars", frame, true, 60)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("frame/main_menu", main_menu, false)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("frame/main_menu_window", main_menu, true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("frame/game_level_2", game_frame, 2)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("frame/game_level_6", game_frame, 6)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("frame/game_night_station_60_cars", game_night, 2, 60)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MeasureProcessCPUTime();
    for (int level = 1; level <= 12; ++level)
        benchmark::RegisterBenchmark(("auto/game_level_" + std::to_string(level)).c_str(), auto_scale, level,
                                     false)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(400);
    benchmark::RegisterBenchmark("auto/game_night_station_60_cars", auto_scale, 2, true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(400);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("peak memory: %.1f MB\n", double(peak_memory_kb()) / 1024.0);
    return 0;
}

#else

int main() {
    std::printf("bench_render_frame: skipped, built without the window (ROADSIDE_WINDOW=OFF)\n");
    return 0;
}

#endif
