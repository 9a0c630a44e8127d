// The console's control of random draws: a script that checks values drawn at
// random (a car's demand, its template) states its seed, so that it holds for
// whatever --seed the game was started with.
#include <limits>

#include "app/console.h"
#include "engine/random.h"

namespace app {

void register_random_verbs() {
    Console::add_verb(
        "seed", "seed N — restart the random numbers from seed N, as --seed N does at start-up",
        [](Console&, const std::vector<std::string>& args, auto&) {
            if (args.size() != 1) throw CommandError("usage: seed N");
            const double n = parse_number(args[0], "a seed");
            if (n < 0 || n > std::numeric_limits<uint32_t>::max() || n != static_cast<uint32_t>(n))
                throw CommandError("'" + args[0] + "' is not a whole number from 0 to 4294967295");
            eng::rnd::seed(static_cast<uint32_t>(n));
            return Json{{"seed", static_cast<uint32_t>(n)}};
        });
}

} // namespace app
