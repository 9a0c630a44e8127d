// The gameplay scene (build index 3): game manager, inventory, HUD, the
// station and the twelve level objects.
#pragma once
#include "engine/scene.h"

namespace content {

void build_gameplay_scene(eng::Scene& scene);

} // namespace content
