/*
 * Single entry point that registers all the console's verb groups; the static flag makes later
 * calls do nothing, so run_headless can call it unconditionally.
 */
#include "app/autoplay/ledger.h"
#include "app/console.h"

namespace app {

void register_verbs() {
    static bool done = false;
    if (done) return;
    done = true;
    register_core_verbs();
    register_engine_verbs();
    register_game_verbs();
    register_player_verbs();
    register_delivery_verbs();
    register_random_verbs();
    register_ledger_verbs();
    register_guidance_verbs();
    register_frontend_verbs();
    register_ads_verbs();
    register_sidejobs_verbs();
    register_shop_verbs();
}

} // namespace app
