#include "content/gameplay_scene.h"

#include "content/catalogue.h"
#include "content/gameplay_hud.h"
#include "content/levels/levels.h"
#include "content/services.h"
#include "engine/world.h"
#include "game/core/inventory_system.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/hud_helpers.h"
#include "game/hud/ui_binding.h"

namespace content {
namespace {

// Panels the station's parts add to the HUD (the storage's filling panel,
// the market) come after the result panels in the HUD's tree; the result
// panels and the pop-ups over them must stay on top and take the taps.
void bring_result_panels_to_front(GameplaySceneRefs& refs) {
    if (!refs.hud) return;
    for (const char* name : {"levelCompleted", "FailedLevel", "pausePanel", "cashRewardPopUp", "rateUsPopUp"})
        if (eng::GameObject* panel = refs.hud->find(name); panel && panel->parent() == refs.hud)
            panel->set_sibling_index(static_cast<int>(refs.hud->child_count()) - 1);
}

} // namespace

void build_gameplay_scene(eng::Scene& scene) {
    add_progress_store(scene);
    add_services(scene);

    GameplaySceneRefs refs;
    refs.scene = &scene;

    eng::GameObject& manager = scene.create("GameManager");
    auto& gm = manager.add_component<game::GameManager>();
    refs.gameManager = &gm;
    gm.modesUpdates = game::modesUpdate::LevelsMode;

    Catalogue catalogue = make_catalogue();
    auto& inventory = scene.create("InventorySystem").add_component<game::InventorySystem>();
    inventory.products = catalogue.products;
    gm.inventorySystem = &inventory;
    gm.productsAtFirstLaunch = catalogue.firstLaunch;
    refs.inventorySystem = &inventory;

    build_gameplay_hud(scene, refs);
    gm.userInterface = refs.userInterface;

    refs.world_root = &scene.create("World");
    refs.levels_root = &scene.create("Levels");
    build_levels(refs);
    for (eng::GameObject* level : refs.levels)
        gm.levels.emplace_back(level);
    bring_result_panels_to_front(refs);

    // The scene's binding that loads the inventory and grants the first-launch goods.
    eng::GameObject& init = scene.create("SceneStart");
    eng::Ref<game::GameManager> gm_ref = &gm;
    init.add_component<game::EnableDisableHelper>().onEnable.add_authored([gm_ref] {
        if (gm_ref) gm_ref->Init();
    });
}

} // namespace content
