/*
 * Creates the HUD's root canvas and its binding, then passes them through the section builders,
 * which hang their objects under the root and store pointers to them in the binding or in refs.
 */
#include "content/gameplay_hud.h"

#include "content/frontend/gameplay_menus.h"
#include "content/hud/hud_sections.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/hud/ui_binding.h"

namespace content {

void build_gameplay_hud(eng::Scene& scene, GameplaySceneRefs& refs) {
    eng::GameObject& root = scene.create("HUD");
    eng::ui::rect_of(root);
    root.add_component<eng::ui::Canvas>();
    auto& ui = root.add_component<game::UIBinding>();
    // Set before the sections run: build_gameplay_menus receives nothing but refs.
    refs.hud = &root;
    refs.userInterface = &ui;

    ui.earnedAnimationSpeed = 0.5f;
    ui.waitInterval = 1.f;

    // Children in drawing order: each section draws over the ones before it.
    hud::build_controls(root, ui, refs);
    hud::build_gameplay_layer(root, ui);
    hud::build_shared_messages(root, ui);
    hud::build_objective_popups(root, ui, refs);
    hud::build_market_frame(root, ui, refs);
    hud::build_result_panels(root, ui);
    frontend::build_gameplay_menus(refs);
}

} // namespace content
