// The console on any input: line reading, words and quotes, numbers and the expressions of
// `expect`, with the verbs that need no scene. Every line gets a reply object that can be written
// out; numbers that are accepted lie in their range.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "app/console.h"
#include "engine/data_dir.h"
#include "engine/world.h"

namespace {
eng::World* g_world = nullptr;
app::Console* g_console = nullptr;
// Verbs that run no frames and load nothing, so every input stays quick.
const std::set<std::string> kSafeVerbs = {"expect",  "state", "log",  "prefs",    "help", "key", "axis",
                                          "setpref", "look",  "move", "teleport", "walk", "aim"};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::set_data_dir("/proc/roadside-fuzz-no-folder"); // the store lives in memory
    g_world = new eng::World;
    app::register_verbs();
    g_console = new app::Console;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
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
        std::string verb = line.substr(0, line.find_first_of(" \t"));
        size_t start = verb.find_first_not_of(" \t");
        verb = start == std::string::npos ? "" : verb.substr(start);
        if (!kSafeVerbs.contains(verb)) verb = "expect", line = "expect " + line;
        app::Json reply = g_console->execute(line);
        if (!reply.is_null()) {
            if (!reply.is_object() || !reply.contains("ok") || !reply["ok"].is_boolean()) std::abort();
            (void)reply.dump(-1, ' ', false, app::Json::error_handler_t::replace);
        }
    }
    return 0;
}
