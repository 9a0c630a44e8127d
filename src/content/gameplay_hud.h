// The gameplay scene's HUD canvas: every UIBinding field as an object named
// after the field, and the buttons bound to the HUD's operations.
#pragma once
#include "content/gameplay_scene_refs.h"

namespace content {

// Builds the HUD under a new root "HUD" of the scene, section by section
// (content/hud/), and fills the HUD parts of refs (userInterface, hud,
// objective_ok, objective_text, interact_button, market_pages).
void build_gameplay_hud(eng::Scene& scene, GameplaySceneRefs& refs);

} // namespace content
