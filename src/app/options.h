// Command-line options of the game.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool console = false;
    std::string script;     // --script FILE
    std::string data_dir;   // --data-dir DIR
    std::string screenshot; // --screenshot FILE
    std::optional<int> frames;
    std::optional<int> level;
    std::optional<unsigned> seed;
    bool verbose = false;
    bool help = false;
    bool autoplay = false;    // --autoplay
    bool level_guide = false; // --level-guide
    std::string levels;       // --levels A-B (with --autoplay)
    double speed = 1.0;       // --speed N (with --autoplay in the window)
    bool version = false;
    int width = 1280, height = 720;
};

// Parses argv; on a bad option returns nullopt and sets `error`.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error);
std::string usage();
std::string version();

} // namespace app
