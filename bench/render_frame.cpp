// Frame time of the station at 1280x720 on whatever OpenGL the machine has
// (software llvmpipe through SDL's offscreen driver on a server), the time
// to the first frame, and peak memory. Reports and exits 0 without GL.
#include <benchmark/benchmark.h>

#include <cstdio>

#ifdef ROADSIDE_HAVE_WINDOW
#include <epoxy/gl.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "content/scenes.h"
#include "engine/world.h"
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
    double first_frame_ms = 0;
};
Bench* g = nullptr;

void finish() {
    // Reading one pixel waits until the frame is really drawn.
    unsigned char px[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
}

void report(benchmark::State& state);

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
    g->target.bind();
    for (auto _ : state) {
        g->renderer->draw_frame(kWidth, kHeight, 1.f / 60.f);
        finish();
    }
    report(state);
    state.counters["first_frame_ms"] = g->first_frame_ms;
}

void report(benchmark::State& state) {
    const auto& s = g->renderer->scene().stats();
    state.counters["draw_calls"] = s.draw_calls;
    state.counters["shapes"] = s.instances;
    state.counters["lights"] = s.lights;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = double(peak_memory_kb()) / 1024.0;
}

// The game's own gameplay scene at a level, after its opening has run.
void game_frame(benchmark::State& state, int level) {
    eng::World world;
    content::register_scenes(world);
    content::start(world, level);
    world.run_frames(120);
    g->target.bind();
    for (auto _ : state) {
        g->renderer->draw_frame(kWidth, kHeight, 1.f / 60.f);
        finish();
    }
    report(state);
}

} // namespace

int main(int argc, char** argv) {
    using Clock = std::chrono::steady_clock;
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
    {
        // Time to first frame: context, shaders, scene build, one drawn frame.
        eng::World world;
        world.register_scene(0, "showcase", [](eng::Scene& s) { render::build_showcase(s); });
        world.load_scene(0);
        world.step(1.f / 60.f);
        bench.target.bind();
        bench.renderer->draw_frame(kWidth, kHeight, 1.f / 60.f);
        finish();
        bench.first_frame_ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    std::printf("GL: %s | %s\n", glGetString(GL_VERSION), glGetString(GL_RENDERER));
    std::printf("time to first frame: %.1f ms\n", bench.first_frame_ms);

    benchmark::RegisterBenchmark("frame/day_station", frame, false, 0)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("frame/night_station", frame, true, 0)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("frame/night_60_cars", frame, true, 60)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("frame/game_level_2", game_frame, 2)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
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
