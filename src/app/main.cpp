#include <iostream>

#include "app/autoplay/autoplay.h"
#include "app/game_app.h"
#include "app/options.h"
#include "app/window_entry.h"
#ifdef ROADSIDE_HAVE_WINDOW
#include "app/window/window_main.h"
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

int main(int argc, char** argv) {
    std::string error;
    auto options = app::parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "roadside: " << error << "\n\n" << app::usage();
        return 2;
    }
    if (options->help) {
        std::cout << app::usage();
        return 0;
    }
    if (options->level_guide) {
        std::cout << app::level_guide();
        return 0;
    }
    if (options->version) {
        std::cout << app::version();
        return 0;
    }
#ifdef ROADSIDE_HAVE_WINDOW
    app::set_window_runner(&app::window::run);
#endif
    const int rc = app::run(*options);
#ifdef __EMSCRIPTEN__
    // In a browser main() returns long after the page started it (each frame is
    // handed back to the page): the page hears of the end from here.
    emscripten_force_exit(rc);
#endif
    return rc;
}
