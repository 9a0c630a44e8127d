// The console's basic verbs: time, state, preferences, log, scenes, checks.
#include <charconv>
#include <cmath>

#include "app/console.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"

namespace app {
namespace {

// Long enough for any run; small enough that the frame count stays far below INT_MAX.
constexpr double kMaxSeconds = 1e6;

// Fetches argument `i` as a number, with `what` naming it in the error. The index is tested first,
// so callers may pass the full argument list without checking its length.
double number_arg(const std::vector<std::string>& args, size_t i, const char* what, double lo, double hi) {
    if (i >= args.size()) throw CommandError(std::string("missing ") + what);
    return parse_number(args[i], what, lo, hi);
}

// Rounds up so that the frames cover the whole time: with a step of 0.02, 0.03 s is 1.5 steps and
// gives 2 frames. The small subtraction absorbs floating-point error, since 50.0000000001 steps
// would otherwise become 51. Zero seconds gives 0 frames.
int frames_for(double seconds) {
    double step = eng::world().fixed_step;
    return static_cast<int>(std::ceil(seconds / step - 1e-6));
}

Json level_name(eng::log::Level l) {
    return l == eng::log::Level::Error ? "error" : "info";
}

} // namespace

// The handlers capture nothing; they work through the Console they are given and the engine's
// global objects. A wrong argument leaves them as a CommandError.
void register_core_verbs() {
    Console::add_verb("frames", "frames N — run N fixed frames", [](Console& c, auto& args, auto&) {
        if (args.empty()) throw CommandError("missing a frame count");
        c.advance_frames(parse_whole(args[0], "a frame count", 0, 10000000));
        return Json{{"frame", eng::world().time().frame_count}};
    });
    Console::add_verb("wait", "wait SECONDS — run fixed frames covering that much simulation time",
                      [](Console& c, auto& args, auto&) {
                          double s = number_arg(args, 0, "a number of seconds", 0, kMaxSeconds);
                          c.advance_frames(frames_for(s));
                          return Json{{"frame", eng::world().time().frame_count}};
                      });
    Console::add_verb("until", "until EXPR [timeout SECONDS] — run frames until EXPR holds (default 60 s)",
                      [](Console& c, auto&, const std::string& rest) {
                          // Works on the raw text after the verb, not the split words, so the
                          // expression keeps its spacing.
                          std::string expr = rest;
                          double timeout = 60;
                          // Searching from the end takes the last " timeout ", which is 9
                          // characters long: "a == 1 timeout 5" splits at 6 into "a == 1" and "5".
                          size_t pos = expr.rfind(" timeout ");
                          if (pos != std::string::npos) {
                              std::vector<std::string> t{expr.substr(pos + 9)};
                              timeout = number_arg(t, 0, "a timeout in seconds", 0, kMaxSeconds);
                              expr = expr.substr(0, pos);
                          }
                          int limit = frames_for(timeout);
                          // The condition is tested before the first frame and again after the
                          // last, so `limit` frames allow limit + 1 tests. A timeout of 0 tests
                          // once and runs nothing, and `frames` is 0 if the condition already
                          // held.
                          for (int i = 0; i <= limit; ++i) {
                              if (c.evaluate(expr)) // what the fields were is told only on a timeout
                                  return Json{{"frames", i}, {"frame", eng::world().time().frame_count}};
                              if (i < limit) c.advance_frames(1);
                          }
                          std::string detail;
                          // No frame has run since the last failed test, so this second evaluation
                          // describes the same moment.
                          c.evaluate(expr, &detail);
                          throw CommandError("timed out after " + std::to_string(timeout) + " s: " + detail);
                      });
    Console::add_verb("expect", "expect EXPR — fail unless EXPR holds now",
                      [](Console& c, auto&, auto& rest) {
                          // Runs no frames; the detail is returned on success as well, so the
                          // caller sees the values that were compared.
                          std::string detail;
                          if (!c.evaluate(rest, &detail))
                              throw CommandError("expectation failed: " + rest + " (" + detail + ")");
                          return Json{{"detail", detail}};
                      });
    Console::add_verb("state", "state [PATH] — a snapshot of the game", [](Console& c, auto& args, auto&) {
        if (args.empty()) return Json{{"state", c.state()}};
        // Kept in a named variable because the lookup returns a pointer, which is read again when
        // the reply is built.
        const Json s = c.state_for({args[0]}); // only the field named
        const Json* v = Console::lookup(s, args[0]);
        if (!v) throw CommandError("no state field '" + args[0] + "'");
        return Json{{"value", *v}};
    });
    Console::add_verb("prefs", "prefs — every stored preference", [](Console&, auto&, auto&) {
        Json out = Json::object();
        // The type selects which member holds the value and is written beside it, so an int 1 and
        // a float 1 stay distinct in the output.
        for (auto& e : eng::Prefs::get().entries()) {
            Json v;
            switch (e.type) {
            case eng::Prefs::Entry::Int:
                v = {{"type", "int"}, {"value", e.i}};
                break;
            case eng::Prefs::Entry::Float:
                v = {{"type", "float"}, {"value", e.f}};
                break;
            case eng::Prefs::Entry::String:
                v = {{"type", "string"}, {"value", e.s}};
                break;
            }
            out[e.key] = v;
        }
        return Json{{"prefs", out}};
    });
    Console::add_verb("log", "log [N] — the last N debug-log lines (default 20)",
                      [](Console&, auto& args, auto&) {
                          // The lower bound of 0 matters: a negative count would turn into a huge
                          // one in the cast to size_t below.
                          int n = args.empty() ? 20 : parse_whole(args[0], "a line count", 0, 1000000);
                          Json lines = Json::array();
                          for (auto& l : eng::log::recent(static_cast<size_t>(n)))
                              lines.push_back({{"level", level_name(l.level)}, {"text", l.text}});
                          return Json{{"lines", lines}};
                      });
    Console::add_verb("load", "load INDEX — load a scene by build index", [](Console&, auto& args, auto&) {
        if (args.empty()) throw CommandError("missing a scene index");
        int i = parse_whole(args[0], "a scene index", 0, 1000);
        // Tested before loading, so an unknown index is refused while the current scene is still
        // in place.
        if (!eng::world().has_scene(i)) throw CommandError("no scene with build index " + args[0]);
        eng::world().load_scene(i);
        // Reports the scene that is active after the call, not the index that was asked for.
        return Json{{"scene", eng::world().active_scene()->build_index()}};
    });
    Console::add_verb("quit", "quit — end the game", [](Console& c, auto&, auto&) {
        // Both are told: the console through its own flag, and the world through a quit request.
        c.quit = true;
        eng::world().request_quit();
        return Json::object();
    });
}

} // namespace app
