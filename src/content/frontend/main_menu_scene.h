// Scene 0 (splash) and scene 1 (main menu) of the game.
#pragma once
#include "engine/scene.h"

namespace content::frontend {

void build_splash_scene(eng::Scene& scene);
void build_main_menu_scene(eng::Scene& scene);

} // namespace content::frontend
