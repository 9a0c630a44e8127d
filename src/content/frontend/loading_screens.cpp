/*
 * Builds two full-screen loading views and hooks them into scene loading. register_loading_screens
 * must run before a load is requested: it stores the builder of the plain canvas and sets
 * HudHooks::AsynchronousLoad, but creates neither screen yet. A load through that hook fetches the
 * progress screen, creating it if none is alive, sets its title for the destination and starts the
 * load on it.
 */
#include "content/frontend/loading_screens.h"

#include "content/services.h"
#include "content/ui_kit.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/frontend/scene_flow.h"
#include "game/hud/hud_hooks.h"
#include "game/services/native_ads_manager.h"

namespace content::frontend {
namespace {
using namespace content::ui;

constexpr glm::vec4 kNight{0.06f, 0.09f, 0.14f, 1.f};

eng::GameObject& canvas_root(const char* name, eng::GameObject* parent, int order) {
    eng::GameObject& root = eng::create_object(name, parent);
    eng::ui::rect_of(root);
    root.add_component<eng::ui::Canvas>().sort_order = order;
    return root;
}

// The scene service's canvas: a plain screen that says the game is loading.
eng::GameObject& plain_loading_canvas(eng::GameObject* parent) {
    eng::GameObject& root = canvas_root("LoadingCanvas", parent, 90);
    panel("Background", root, {kCenter, {0.f, 0.f}, {7680.f, 4320.f}}, kNight);
    label("Title", root, "Roadside", {kCenter, {0.f, 80.f}, {1400.f, 160.f}}, 110.f);
    label("Text", root, "Loading...", {kCenter, {0.f, -80.f}, {900.f, 80.f}}, 48.f, {0.8f, 0.85f, 0.9f, 1.f});
    return root;
}

// The loading screen: the root carries the canvas group and LoadingScript;
// its first child is the panel shown while a scene loads.
eng::GameObject& progress_loading_screen(eng::GameObject* parent) {
    // Order 100 puts this screen above the plain loading canvas at 90, so it covers that one if
    // both are up.
    eng::GameObject& root = canvas_root("LoadingScreen", parent, 100);
    auto& group = root.add_component<eng::ui::CanvasGroup>();
    // While this is off, the screen's graphics don't catch clicks, although its canvas lies above
    // the others.
    group.blocks_raycasts = false;
    eng::GameObject& p = layer("Panel", root);
    panel("Background", p, {kCenter, {0.f, 0.f}, {7680.f, 4320.f}}, kNight);
    label("Title", p, "Loading the station", {kCenter, {0.f, 160.f}, {1400.f, 120.f}}, 80.f);
    panel("BarBack", p, {kCenter, {0.f, 0.f}, {1000.f, 60.f}}, {0.2f, 0.24f, 0.3f, 1.f});
    auto& fill = panel("loadingFill", p, {kCenter, {0.f, 0.f}, {980.f, 44.f}}, kButton);
    fill.fill_method = eng::ui::FillMethod::Horizontal;
    fill.set_fill_amount(0.f);
    auto& text = label("loadingProgress", p, "00 %", {kCenter, {0.f, -90.f}, {400.f, 70.f}}, 48.f);
    game::NativeAdsManager& ad = add_native_ad_panel(p);
    // Only the panel is hidden; the root with LoadingScript stays active. The ad panel is a child
    // of the panel, so it appears and disappears with it.
    p.set_active(false);

    auto& script = root.add_component<game::LoadingScript>();
    script.loadingFill = &fill;
    script.loadingProgress = &text;
    // 1 / 0.01 makes 100 steps. A wait of 15 ms is just under a 16.7 ms frame, so each step takes
    // one frame and 100 / 60 gives about 1.67 s.
    script.addition = 0.01f;
    script.wait = 0.015f; // one frame a step at 60 frames a second: the bar fills in about 1.7 s
    script.LoadScene = -1;
    script.NativeAds = &ad.game_object();
    return root;
}

} // namespace

game::LoadingScript& loading_screen() {
    // The instance isn't assigned in this function, so reuse depends on LoadingScript having
    // registered itself. Once that instance is gone, the next call builds a new screen.
    if (game::LoadingScript* live = game::LoadingScript::instance.get()) return *live;
    eng::GameObject& root = eng::instantiate(
        [](eng::GameObject* parent) -> eng::GameObject& { return progress_loading_screen(parent); });
    return *root.get_component<game::LoadingScript>();
}

void register_loading_screens() {
    game::PrefabsDB::Register("prefabs", {.loadingScreen = [](eng::GameObject* parent) -> eng::GameObject& {
                                  return plain_loading_canvas(parent);
                              }});
    game::HudHooks::AsynchronousLoad = [](int scene) {
        game::LoadingScript& screen = loading_screen();
        // The title names where the player is going: the menu or the station.
        if (eng::GameObject* title = screen.game_object().find("Panel/Title"))
            if (auto* text = title->get_component<eng::ui::Text>())
                text->text = scene == 1 ? "Back to the menu" : "Loading the station";
        // The title is set before this call because the screen is reused and may still show the
        // text of an earlier load. A missing title doesn't stop the load.
        return screen.AsynchronousLoad(scene);
    };
}

} // namespace content::frontend
