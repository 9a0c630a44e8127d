// Runs the game: windowed, headless, or driven by the automation console.
#pragma once
#include "app/options.h"

namespace app {

int run(const Options& options);
// Runs the headless loop (console, script, frame count or real time).
int run_headless(const Options& options);

}  // namespace app
