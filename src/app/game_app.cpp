#include "app/game_app.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/console.h"
#include "app/window_entry.h"
#include "content/scenes.h"
#include "content/services.h"
#include "engine/data_dir.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/world.h"

namespace app {
namespace {

volatile std::sig_atomic_t g_interrupted = 0;
WindowRunner g_window_runner = nullptr;
void on_signal(int) {
    g_interrupted = 1;
}

void prepare(const Options& o) {
    if (!o.data_dir.empty()) eng::set_data_dir(o.data_dir);
    eng::log::set_verbose(o.verbose);
    eng::log::set_file(eng::data_dir() / "roadside.log");
    eng::rnd::seed(o.seed.value_or(12345u));
    eng::Prefs::reopen();
    content::start_services(!o.headless);
}

} // namespace

void set_window_runner(WindowRunner runner) {
    g_window_runner = runner;
}

int run_headless(const Options& o) {
    eng::World world;
    content::register_scenes(world);
    register_verbs();
    content::start(world, o.level);

    if (o.console) {
        Console console;
        return console.run(std::cin, std::cout, false);
    }
    if (!o.script.empty()) {
        std::ifstream in(o.script);
        if (!in) {
            std::cerr << "roadside: cannot read script " << o.script << '\n';
            return 2;
        }
        Console console;
        int rc = console.run(in, std::cout, true);
        eng::Prefs::get().flush();
        return rc;
    }
    if (o.frames) {
        world.run_frames(*o.frames);
        eng::Prefs::get().flush();
        return 0;
    }
    // Real time until interrupted.
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);
    auto next = std::chrono::steady_clock::now();
    auto step = std::chrono::duration<double>(world.fixed_step);
    while (!g_interrupted && !world.quit_requested()) {
        world.step(world.fixed_step);
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(step);
        std::this_thread::sleep_until(next);
    }
    eng::Prefs::get().flush();
    return 0;
}

int run(const Options& o) {
    prepare(o);
    if (!o.headless && g_window_runner) {
        int rc = g_window_runner(o);
        if (rc != kNoWindow) return rc;
        std::cerr << "roadside: no display available; running the headless game instead "
                     "(see --help for --console and --script)\n";
    }
    return run_headless(o);
}

} // namespace app
