// The console on any input: line reading, words and quotes, numbers, the expressions of `expect`
// and every verb, on the game's real scenes (`play` and `load` load them). Every line gets a reply
// object that can be written out; numbers that are accepted lie in their range. An input may run
// at most kFrameBudget frames, so that `frames 9999999` stays quick: past it every further frame
// fails the command that asked for it. After `quit` the game starts again.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/console.h"
#include "content/scenes.h"
#include "engine/data_dir.h"
#include "engine/world.h"

namespace {
eng::World* g_world = nullptr;
app::Console* g_console = nullptr;
int g_frames = 0;
constexpr int kFrameBudget = 120;

struct FrameBudgetSpent : std::runtime_error {
    FrameBudgetSpent() : std::runtime_error("the fuzz input's frames are spent") {}
};

void start_game() {
    delete g_console;
    delete g_world;
    g_world = new eng::World;
    content::register_scenes(*g_world);
    g_console = new app::Console;
    g_console->after_frame = [] {
        if (++g_frames > kFrameBudget) throw FrameBudgetSpent();
    };
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::set_data_dir("/proc/roadside-fuzz-no-folder"); // the store lives in memory
    app::register_verbs();
    start_game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    g_frames = 0;
    for (;;) {
        auto got = app::Console::read_line(in, line);
        if (got == app::Console::LineRead::End) break;
        if (got != app::Console::LineRead::Line) {
            if (line.size() > app::Console::kMaxLine) std::abort();
            break;
        }
        try {
            (void)app::Console::split_words(line);
        } catch (const app::CommandError&) {
        }
        try {
            int n = app::parse_whole(line, "a number", -5, 5);
            if (n < -5 || n > 5) std::abort();
        } catch (const app::CommandError&) {
        }
        app::Json reply = g_console->execute(line);
        if (!reply.is_null()) {
            if (!reply.is_object() || !reply.contains("ok") || !reply["ok"].is_boolean()) std::abort();
            (void)reply.dump(-1, ' ', false, app::Json::error_handler_t::replace);
        }
        if (g_world->quit_requested()) break;
    }
    if (g_world->quit_requested()) start_game();
    return 0;
}
