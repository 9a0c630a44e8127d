// Hook for the windowed game. The windowed build (src/app/window) registers
// its runner from main(); without one, or without a display, the game runs
// headless.
#pragma once
#include "app/options.h"

namespace app {

constexpr int kNoWindow = -100; // the runner could not open a window
using WindowRunner = int (*)(const Options&);
void set_window_runner(WindowRunner runner);

} // namespace app
