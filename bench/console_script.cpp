// A level script through the automation console against the same frames
// without its checks. The script is level 2's end-to-end test
// (tests/scripts/refuel_level2.txt): it plays through the console's verbs,
// waits with `until` and checks with `expect`. The plain run plays the same
// game: the same actions, each `until` replaced by the number of frames it
// ran, no `expect` or `state`. "relative_speed" is the script's frames per
// second over the plain run's (the goal is at least 0.8: checking the game
// should cost little next to playing it).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/console.h"
#include "content/scenes.h"
#include "engine/data_dir.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/world.h"

namespace {

struct Run {
    double seconds = 0;
    int64_t frames = 0;
    bool ok = true;
};

// A fresh installation with the splash scene loaded, as the game starts.
std::unique_ptr<eng::World> fresh_world() {
    eng::Prefs::reopen();
    eng::Prefs::get().delete_all();
    eng::rnd::seed(12345);
    auto world = std::make_unique<eng::World>();
    content::register_scenes(*world);
    app::register_verbs();
    content::start(*world, std::nullopt);
    return world;
}

std::string verb_of(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return {};
    return line.substr(first, line.find_first_of(" \t", first) - first);
}

// Runs the script line by line; `plain` gets the same play without the checks.
Run run_script(const std::string& script, std::string* plain) {
    auto world = fresh_world();
    app::Console console;
    std::istringstream in(script);
    std::string line;
    Run r;
    const auto t0 = std::chrono::steady_clock::now();
    while (r.ok && std::getline(in, line)) {
        const app::Json reply = console.execute(line);
        if (reply.is_null()) continue;
        r.ok = reply.value("ok", false);
        const std::string verb = verb_of(line);
        if (verb == "until")
            *plain += "frames " + std::to_string(reply.value("frames", 0)) + "\n";
        else if (verb != "expect" && verb != "state")
            *plain += line + "\n";
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.frames = int64_t(world->time().frame_count);
    return r;
}

Run run_plain(const std::string& plain) {
    auto world = fresh_world();
    app::Console console;
    std::istringstream in(plain);
    std::ostringstream out;
    const auto t0 = std::chrono::steady_clock::now();
    Run r;
    r.ok = console.run(in, out, true) == 0;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.frames = int64_t(world->time().frame_count);
    return r;
}

void BM_Level2Script(benchmark::State& state) {
    std::ifstream file(std::string(ROADSIDE_SOURCE_DIR) + "/tests/scripts/refuel_level2.txt");
    std::stringstream text;
    text << file.rdbuf();
    if (!file || text.str().empty()) {
        state.SkipWithError("cannot read tests/scripts/refuel_level2.txt");
        return;
    }
    std::string tmpl = (std::filesystem::temp_directory_path() / "roadside-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    eng::set_data_dir(tmpl);
    for (auto _ : state) {
        std::string plain_text;
        const Run script = run_script(text.str(), &plain_text);
        const Run plain = run_plain(plain_text);
        if (!script.ok || !plain.ok) state.SkipWithError("the script failed");
        if (plain.frames != script.frames) state.SkipWithError("the plain run played other frames");
        state.counters["frames"] = double(script.frames);
        state.counters["script_frame_us"] = script.seconds / double(script.frames) * 1e6;
        state.counters["plain_frame_us"] = plain.seconds / double(plain.frames) * 1e6;
        state.counters["relative_speed"] =
            (double(script.frames) / script.seconds) / (double(plain.frames) / plain.seconds);
    }
    eng::Prefs::close();
    eng::set_data_dir({});
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
}
BENCHMARK(BM_Level2Script)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
