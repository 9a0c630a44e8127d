// The gameplay scene's menus (GameplayUIHandler): settings from the pause
// panel, the name-and-avatar popup, rate us, the watch-a-video offer, no
// advertisement available, and the win and lose popups.
#pragma once
#include "content/gameplay_scene_refs.h"

namespace content::frontend {

// Builds the menus under the HUD (refs.hud) and binds them to its pause panel.
void build_gameplay_menus(GameplaySceneRefs& refs);

} // namespace content::frontend
