// Runs the game: windowed, headless, or driven by the automation console.
#pragma once
#include "app/options.h"

namespace app {

// Exit statuses besides 0 (success), 1 (a script's command failed) and 2 (bad command line or
// script file).
constexpr int kDataDirRefused = 3; // the data folder is in use or cannot be written
constexpr int kUnsaved = 4;        // the run ended with progress that could not be saved

int run(const Options& options);
// Runs the headless loop (console, script, frame count or real time).
int run_headless(const Options& options);

} // namespace app
