// The whole autoplay, headless, from a fresh data folder: the splash, the
// menu, then every level that has a walkthrough, through the console as a
// player's inputs. Reports the wall time of the run (the goal is under 5 s
// on one core: `taskset -c 0 ./build/bench_autoplay`) and the game time it
// covered.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "app/console.h"
#include "content/scenes.h"
#include "content/walkthroughs.h"
#include "engine/data_dir.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/world.h"

namespace {

void BM_AutoplayAllLevels(benchmark::State& state) {
    char tmpl[] = "/tmp/roadside-bench-autoplay-XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    eng::set_data_dir(tmpl);
    app::register_verbs();
    app::AutoplayOptions plan;
    // Every level from 1 that has its walkthrough yet.
    plan.last = 0;
    while (plan.last < 12 && content::level_walkthrough(plan.last + 1))
        ++plan.last;
    for (auto _ : state) {
        state.PauseTiming();
        eng::Prefs::reopen();
        eng::Prefs::get().delete_all();
        eng::rnd::seed(12345);
        auto world = std::make_unique<eng::World>();
        content::register_scenes(*world);
        content::start(*world, std::nullopt);
        app::Console console;
        std::ostringstream out;
        std::vector<app::LevelRun> runs;
        state.ResumeTiming();

        auto t0 = std::chrono::steady_clock::now();
        const int rc = app::run_autoplay(console, plan, out, &runs);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

        if (rc != 0) {
            state.SkipWithError(out.str().c_str());
            break;
        }
        double game = 0;
        for (const auto& r : runs)
            game += r.game_seconds;
        state.counters["levels"] = static_cast<double>(runs.size());
        state.counters["wall_s"] = wall;
        state.counters["game_s"] = game;
        state.counters["speedup"] = wall > 0 ? game / wall : 0;
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    eng::Prefs::close();
    eng::set_data_dir({});
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
}
BENCHMARK(BM_AutoplayAllLevels)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
