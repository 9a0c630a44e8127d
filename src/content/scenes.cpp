/*
 * Registers the game's four scenes with the world and decides which one loads first. Scenes have
 * to be registered before start is called, because start loads them by index.
 */
#include "content/scenes.h"

#include <algorithm>
#include <string>

#include "content/frontend/first_play_scene.h"
#include "content/frontend/loading_screens.h"
#include "content/frontend/main_menu_scene.h"
#include "content/gameplay_scene.h"
#include "content/levels/level_table.h"
#include "content/levels/levels.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "game/core/data_manager.h"
#include "game/core/player_progress_manager.h"
#include "game/core/shared_pref.h"
#include "game/frontend/scene_flow.h"

namespace content {

// The preference holds a zero-based index while choose_level takes the level number itself: level
// 3 is stored as 2. The range is not checked here; start clamps before calling.
void select_level(int levelNumber) {
    eng::Prefs::get().set_int(game::SharedPref::SelectedLevel, levelNumber - 1);
    game::choose_level(levelNumber);
}

void register_scenes(eng::World& world) {
    install_level_rules();
    world.register_scene(Splash, "Splash", frontend::build_splash_scene);
    world.register_scene(MainMenu, "MainMenu", frontend::build_main_menu_scene);
    world.register_scene(FirstPlay, "FirstPlay", frontend::build_first_play_scene);
    world.register_scene(Gameplay, "Gameplay", build_gameplay_scene);
    // Repeats the names and indices registered above, so a new or renamed scene must be entered in
    // both places.
    game::MySceneManager::buildScenes = {
        {"Splash", Splash}, {"MainMenu", MainMenu}, {"FirstPlay", FirstPlay}, {"Gameplay", Gameplay}};
    frontend::register_loading_screens();
}

void start(eng::World& world, std::optional<int> level) {
    if (!level) {
        world.load_scene(Splash);
        return;
    }
    int n = *level;
    if (n < 1 || n > kLevelCount) {
        // An out-of-range number goes to the nearest level, so 0 starts level 1; the message still
        // quotes the number asked for.
        n = std::clamp(n, 1, kLevelCount);
        eng::log::error("--level " + std::to_string(*level) + " is not a level (1 to " +
                        std::to_string(kLevelCount) + "); starting level " + std::to_string(n));
    }
    // Stored before loading, so the choice is in place when the gameplay scene is built.
    select_level(n);
    world.load_scene(Gameplay);
}

} // namespace content
