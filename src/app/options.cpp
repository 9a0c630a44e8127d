#include "app/options.h"

#include <charconv>

namespace app {
namespace {

template <class T> bool parse_number(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

} // namespace

std::string version() {
    return std::string("roadside ") + ROADSIDE_VERSION + "\n";
}

std::string usage() {
    return "usage: roadside [options]\n"
           "  --headless            run without a window\n"
           "  --console             read automation commands on standard input (with --headless)\n"
           "  --script FILE         run a file of automation commands, then exit\n"
           "  --data-dir DIR        keep progress and logs in DIR\n"
           "  --level N             start level N of the gameplay scene\n"
           "  --frames N            run N frames, then exit\n"
           "  --seed N              seed for the random numbers (default 12345)\n"
           "  --screenshot FILE     render offscreen and write a PNG (with --frames, --level; headless too)\n"
           "  --size WxH            window size (default 1280x720)\n"
           "  --autoplay            the game plays itself: menu, tutorial, then every level\n"
           "  --levels A-B          with --autoplay: only levels A to B (default 1-12)\n"
           "  --level-guide         print the guide to the levels (docs/levels.md)\n"
           "  --speed N             with --autoplay in the window: N times normal speed\n"
           "  --verbose             echo the debug log to standard error\n"
           "  --version             the game's version\n"
           "  --help                this text\n"
           "Exit status: 0 done, 1 a script command failed, 2 bad options or script file,\n"
           "3 the data folder is in use by another copy or cannot be written, 4 progress could not be "
           "saved.\n";
}

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A missing or empty value, or one that is another option ("--data-dir --console"), is
        // an error rather than a folder or file of that name.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs " + what;
                return nullptr;
            }
            const std::string& v = args[i + 1];
            if (v.rfind("--", 0) == 0 || v == "-h") {
                error = a + " needs " + what + ", not the option " + v;
                return nullptr;
            }
            return &args[++i];
        };
        auto number = [&](auto& out, const char* what) {
            const std::string* v = value(what);
            if (!v) return false;
            if (!parse_number(*v, out)) {
                error = a + ": '" + *v + "' is not " + what;
                return false;
            }
            return true;
        };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--console")
            o.console = true;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--level-guide")
            o.level_guide = true;
        else if (a == "--levels") {
            const std::string* v = value("a range of levels (A-B)");
            if (!v) return std::nullopt;
            o.levels = *v;
        } else if (a == "--speed") {
            double s = 0;
            if (!number(s, "a speed")) return std::nullopt;
            if (!(s > 0 && s <= 100)) return error = "--speed must be above 0 and at most 100", std::nullopt;
            o.speed = s;
        } else if (a == "--version")
            o.version = true;
        else if (a == "--script") {
            const std::string* v = value("a file");
            if (!v) return std::nullopt;
            o.script = *v;
        } else if (a == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            o.data_dir = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value("a file");
            if (!v) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--frames") {
            int n = 0;
            if (!number(n, "a frame count")) return std::nullopt;
            if (n < 0) return error = "--frames must not be negative", std::nullopt;
            o.frames = n;
        } else if (a == "--level") {
            int n = 0;
            if (!number(n, "a level number")) return std::nullopt;
            if (n < 1 || n > 12) return error = "--level must be between 1 and 12", std::nullopt;
            o.level = n;
        } else if (a == "--seed") {
            unsigned n = 0;
            if (!number(n, "a whole number")) return std::nullopt;
            o.seed = n;
        } else if (a == "--size") {
            const std::string* v = value("WxH");
            if (!v) return std::nullopt;
            size_t x = v->find('x');
            if (x == std::string::npos || !parse_number(v->substr(0, x), o.width) ||
                !parse_number(v->substr(x + 1), o.height) || o.width < 64 || o.height < 64 ||
                o.width > 16384 || o.height > 16384) {
                error = "--size: '" + *v + "' is not a size like 1280x720";
                return std::nullopt;
            }
        } else {
            error = "unknown option: " + a;
            return std::nullopt;
        }
    }
    if (o.console && !o.script.empty()) {
        error = "--console and --script cannot be used together";
        return std::nullopt;
    }
    if (!o.screenshot.empty() && (o.console || !o.script.empty() || o.autoplay)) {
        error = "--screenshot cannot be used with --console, --script or --autoplay";
        return std::nullopt;
    }
    if (o.console || !o.script.empty()) o.headless = true;
    return o;
}

} // namespace app
