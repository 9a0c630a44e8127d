/*
 * Turns the command-line words into an Options value and produces the help and version texts. One
 * function declares the options on a CLI11 parser, and both parsing and help go through it, so
 * they list the same options. The parser writes straight into variables owned by its caller, which
 * must therefore outlive the parse. Level, frame count and size land in plain locals first and are
 * copied over only when they were given. CLI11's parse exceptions end here: a help request becomes
 * a flag, the others a message and an empty result.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>

#include <CLI/CLI.hpp>

#include "content/levels/levels.h"

namespace app {
namespace {

// A value must be given: not empty ("--data-dir ''" names no folder) and not
// another option ("--data-dir --console" is not a folder of that name).
const CLI::Validator kValue(
    [](const std::string& v) {
        // CLI11 reads an empty result as accepted and other text as the error to report.
        if (v.empty()) return std::string("needs a value, not an empty one");
        // Only a leading "--" or exactly "-h" is refused here, so "-5" passes and is left to the
        // range check that follows.
        if (v.rfind("--", 0) == 0 || v == "-h") return "needs a value, not the option " + v;
        return std::string();
    },
    "", "value");

// Succeeds only if the number uses up the whole text: "12ab" returns false although `out` already
// holds 12. from_chars skips no leading spaces and takes no plus sign, so " 5" and "+5" fail too.
template <class T> bool parse_number(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// WxH, each side 64 to 16384 pixels.
bool parse_size(const std::string& v, int& w, int& h) {
    // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because
    // "720x2" is not wholly a number.
    const size_t x = v.find('x');
    // The npos test must come first: npos + 1 wraps to 0, and the whole text would be read as the
    // height. On failure w and h may already have been overwritten.
    return x != std::string::npos && parse_number(v.substr(0, x), w) && parse_number(v.substr(x + 1), h) &&
           w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

// The game's options, bound to `o`: the one list the parser, the help text
// and the checks come from.
void define(CLI::App& cli, Options& o, std::string& size, int& level, int& frames) {
    cli.get_formatter()->label("Usage", "usage");
    cli.get_formatter()->column_width(24);
    cli.set_help_flag("-h,--help", "this text");
    cli.add_flag("--headless", o.headless, "run without a window");
    auto* console =
        cli.add_flag("--console", o.console, "read automation commands on standard input (headless)");
    auto* script =
        cli.add_option("--script", o.script, "run a file of automation commands, then exit (headless)")
            ->type_name("FILE")
            ->check(kValue);
    // In CLI11 an exclusion works both ways, so stating it on one of the two options is enough.
    console->excludes(script);
    cli.add_option("--data-dir", o.data_dir, "keep progress and logs in DIR")
        ->type_name("DIR")
        ->check(kValue);
    cli.add_option("--level", level, "start level N of the gameplay scene")
        ->type_name("N")
        ->check(kValue)
        ->check(CLI::Range(1, content::kLevelCount));
    // Zero is accepted, and parse_options keeps it apart from the option being absent.
    cli.add_option("--frames", frames, "run N frames, then exit")
        ->type_name("N")
        ->check(kValue)
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", o.seed, "seed for the random numbers (default 12345)")
        ->type_name("N")
        ->check(kValue);
    auto* screenshot =
        cli.add_option("--screenshot", o.screenshot,
                       "render offscreen and write a PNG (with --frames, --level; headless too)")
            ->type_name("FILE")
            ->check(kValue);
    screenshot->excludes(console)->excludes(script);
    // Stays text in the caller's string; the check parses into throwaway numbers, and
    // parse_options converts it again for real.
    cli.add_option("--size", size, "window size (default 1280x720)")
        ->type_name("WxH")
        ->check(kValue)
        ->check(CLI::Validator(
            [](const std::string& v) {
                int w = 0, h = 0;
                return parse_size(v, w, h) ? std::string() : "'" + v + "' is not a size like 1280x720";
            },
            "", "size"));
    auto* autoplay =
        cli.add_flag("--autoplay", o.autoplay, "the game plays itself: menu, tutorial, then every level");
    screenshot->excludes(autoplay);
    cli.add_option("--levels", o.levels,
                   "with --autoplay: only levels A to B (default 1-" + std::to_string(content::kLevelCount) +
                       ")")
        ->type_name("A-B")
        ->check(kValue)
        ->needs(autoplay);
    cli.add_flag("--level-guide", o.level_guide, "print the guide to the levels (docs/levels.md)");
    // The comparisons also refuse "nan" and "inf", which from_chars can read as doubles.
    cli.add_option("--speed", o.speed,
                   "with --autoplay in the window: N times normal speed (above 0, at most 100)")
        ->type_name("N")
        ->check(kValue)
        ->check(CLI::Validator(
            [](const std::string& v) {
                double s = 0;
                return parse_number(v, s) && s > 0 && s <= 100
                           ? std::string()
                           : std::string("must be above 0 and at most 100");
            },
            "", "speed"));
    cli.add_flag("--verbose", o.verbose, "echo the debug log to standard error");
    cli.add_flag("--version", o.version, "the game's version");
    cli.footer(
        "Exit status: 0 done, 1 a script command failed, 2 bad options or script file,\n"
        "3 the data folder is in use by another copy or cannot be written, 4 progress could not be saved.");
}

} // namespace

std::string version() {
    return std::string("roadside ") + ROADSIDE_VERSION + "\n";
}

std::string usage() {
    // Nothing is parsed with this parser; the options and locals exist only to give the bindings
    // something to refer to.
    CLI::App cli{"", "roadside"};
    Options o;
    std::string size;
    int level = 0, frames = 0;
    define(cli, o, size, level, frames);
    return cli.help();
}

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
    CLI::App cli{"", "roadside"};
    Options o;
    std::string size;
    int level = 0, frames = 0;
    define(cli, o, size, level, frames);
    std::vector<std::string> reversed(args.rbegin(), args.rend()); // CLI11 takes them last first
    try {
        // CallForHelp derives from ParseError, so its handler has to stand first or a request for
        // help would be reported as an error.
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        o.help = true;
        return o;
    } catch (const CLI::ParseError& e) {
        error = e.what();
        return std::nullopt;
    }
    // The count tells a given value from the local's initial 0: "--frames 0" sets frames to 0, no
    // option leaves it empty.
    if (cli.count("--level")) o.level = level;
    if (cli.count("--frames")) o.frames = frames;
    // The result can be ignored because the option's check has already accepted this text; without
    // the option the default width and height stay.
    if (cli.count("--size")) parse_size(size, o.width, o.height);
    // Commands from standard input or a file imply running without a window, even if --headless
    // was not typed.
    if (o.console || !o.script.empty()) o.headless = true;
    return o;
}

} // namespace app
