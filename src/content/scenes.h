// The game's scenes by build index: 0 splash, 1 main menu, 2 first-play
// scene, 3 gameplay scene.
#pragma once
#include <optional>

namespace eng {
class World;
}

namespace content {

enum SceneIndex { Splash = 0, MainMenu = 1, FirstPlay = 2, Gameplay = 3 };

void register_scenes(eng::World& world);
// Starts the game as a player would (at the splash), or, with a level
// number, straight in that level of the gameplay scene.
void start(eng::World& world, std::optional<int> level);
// Stores a level number as the level selection does (the level number, the
// selected level index and the progress holder), without loading a scene.
void select_level(int levelNumber);

} // namespace content
