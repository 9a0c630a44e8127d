#include "app/game_app.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include "app/autoplay/autoplay.h"
#include "app/console.h"
#include "app/window_entry.h"
#include "content/scenes.h"
#include "content/services.h"
#include "engine/data_dir.h"
#include "engine/files.h"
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

// Takes the data folder for this run. A folder in use by another copy is refused (the two
// copies would overwrite each other's progress), and so is one where nothing can be written,
// unless the window can tell the player (it shows that progress is not being saved).
// Returns 0, or the exit status.
int prepare(const Options& o, bool window) {
    if (!o.data_dir.empty()) eng::set_data_dir(o.data_dir);
    eng::log::set_verbose(o.verbose);
    std::string why;
    switch (eng::lock_data_dir(&why)) {
    case eng::DataDirLock::Held:
        break;
    case eng::DataDirLock::InUse:
        std::cerr << "roadside: " << why << ".\nClose that copy first, or give this one another folder "
                  << "with --data-dir.\n";
        return kDataDirRefused;
    case eng::DataDirLock::Unwritable:
        if (!window) {
            std::cerr << "roadside: " << why << ": progress could not be kept, so the game does not "
                      << "start.\nChoose a folder that can be written with --data-dir.\n";
            return kDataDirRefused;
        }
        std::cerr << "roadside: " << why << "; progress will not be kept in this run\n";
        break;
    }
    eng::log::set_file(eng::data_dir() / "roadside.log");
    // Progress kept aside as damaged is said on standard error too (the window also shows it).
    eng::on_kept_aside([](const std::string& notice) { std::cerr << "roadside: " << notice << '\n'; });
    if (!why.empty()) eng::log::error(why + "; progress will not be kept in this run");
    eng::remove_stale_temp_files(eng::data_dir());
    eng::rnd::seed(o.seed.value_or(12345u));
    eng::Prefs::reopen();
    content::start_services(window);
    return 0;
}

// At the end of every run: the writes that failed get a last chance, and a run whose progress
// is not on disk does not end as a success.
int finish(int rc) {
    if (eng::retry_unsaved_writes()) return rc;
    std::cerr << "roadside: progress could not be saved in " << eng::data_dir().string()
              << " (see the log); the last changes are lost\n";
    return rc == 0 ? kUnsaved : rc;
}

} // namespace

void set_window_runner(WindowRunner runner) {
    g_window_runner = runner;
}

int run_headless(const Options& o) {
    eng::World world;
    content::register_scenes(world);
    register_verbs();
    content::start(world, o.autoplay ? std::nullopt : o.level); // the autoplay starts at the splash

    if (o.autoplay) {
        AutoplayOptions plan;
        std::string error;
        if (!o.levels.empty() && !parse_level_range(o.levels, plan, error)) {
            std::cerr << "roadside: " << error << '\n';
            return 2;
        }
        Console console;
        int rc = run_autoplay(console, plan, std::cout);
        eng::Prefs::get().flush();
        return rc;
    }
    if (o.console) {
        Console console;
        return console.run(std::cin, std::cout, false);
    }
    if (!o.script.empty()) {
        std::string why;
        std::ifstream in;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(o.script, ec))
            why = std::filesystem::exists(o.script, ec) ? "not a plain file" : "no such file";
        else if (in.open(o.script); !in)
            why = std::strerror(errno);
        if (!why.empty()) {
            std::cerr << "roadside: cannot read the script " << o.script << ": " << why << '\n';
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

namespace {

// Started with no options on a machine without a display: nobody can play,
// so the game plays itself, headless, on a data folder of its own (the
// player's progress is left alone).
std::optional<Options> autoplay_without_display(const Options& o) {
    const bool display =
        std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
    const bool asked_for_something = o.headless || o.console || !o.script.empty() || !o.screenshot.empty() ||
                                     o.frames || o.level || o.autoplay || !o.data_dir.empty();
    if (display || asked_for_something) return std::nullopt;
    std::string folder = (std::filesystem::temp_directory_path() / "roadside-autoplay-XXXXXX").string();
    if (!mkdtemp(folder.data())) return std::nullopt;
    Options play = o;
    play.headless = true;
    play.autoplay = true;
    play.data_dir = folder;
    std::cerr
        << "roadside: no display available; the game plays itself headless (--autoplay) on a fresh data "
           "folder, "
        << folder << " (--console or --script drive it instead)\n";
    return play;
}

} // namespace

int run(const Options& given) {
    const std::optional<Options> instead = autoplay_without_display(given);
    const Options& o = instead ? *instead : given;
    // A screenshot is drawn offscreen by the renderer, headless or not; never skipped.
    const bool screenshot = !o.screenshot.empty();
    if (screenshot && !g_window_runner) {
        std::cerr << "roadside: --screenshot: this build has no renderer (built without the window); "
                     "nothing is written\n";
        return 2;
    }
    bool window = (!o.headless || screenshot) && g_window_runner;
    if (int rc = prepare(o, window)) return rc;
    if (window) {
        int rc = g_window_runner(o);
        if (rc != kNoWindow) return finish(rc);
        if (eng::lock_data_dir() == eng::DataDirLock::Unwritable) {
            std::cerr << "roadside: no display available, and progress cannot be kept without the window "
                         "saying so\n";
            return kDataDirRefused;
        }
        std::cerr << "roadside: no display available; running the headless game instead "
                     "(see --help for --console and --script)\n";
    }
    return finish(run_headless(o));
}

} // namespace app
