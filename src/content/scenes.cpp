#include "content/scenes.h"

#include <algorithm>
#include <string>

#include "content/gameplay_scene.h"
#include "content/levels/levels.h"
#include "content/services.h"
#include "content/ui_kit.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/core/data_manager.h"
#include "game/core/player_progress_manager.h"

namespace content {
namespace {

// Waits on the splash, then opens the main menu.
class PlaceholderSplash : public eng::Component {
  public:
    float delay = 2.f;
    void start() override {
        invoke("next", delay, [] { eng::world().load_scene(MainMenu); });
    }
};

eng::GameObject& screen(eng::Scene& scene, const std::string& title) {
    eng::GameObject& root = scene.create("Canvas");
    eng::ui::rect_of(root);
    root.add_component<eng::ui::Canvas>();
    ui::panel("Background", root, {ui::kCenter, {0.f, 0.f}, {1920.f, 1080.f}}, {0.12f, 0.2f, 0.3f, 1.f});
    ui::label("Title", root, title, {ui::kCenter, {0.f, 220.f}, {1600.f, 160.f}}, 96.f);
    return root;
}

void build_splash(eng::Scene& scene) {
    add_services(scene);
    screen(scene, "Roadside");
    scene.create("Splash").add_component<PlaceholderSplash>();
}

void build_main_menu(eng::Scene& scene) {
    add_progress_store(scene);
    add_services(scene);
    eng::GameObject& root = screen(scene, "Roadside Fuel Station");
    ui::button("Play", root, "Play", {ui::kCenter, {0.f, -60.f}, {420.f, 140.f}},
               [] { eng::world().load_scene_async(Gameplay); });
}

void build_first_play(eng::Scene& scene) {
    add_progress_store(scene);
    add_services(scene);
    eng::GameObject& root = screen(scene, "The guided first play is coming soon");
    ui::button("Continue", root, "Continue", {ui::kCenter, {0.f, -60.f}, {420.f, 140.f}},
               [] { eng::world().load_scene_async(Gameplay); });
}

} // namespace

void select_level(int levelNumber) {
    auto& prefs = eng::Prefs::get();
    prefs.set_int("SelectedLevel", levelNumber - 1);
    if (auto* holder = game::PlayerProgressManager::Instance.get()) holder->PlayerProgress = levelNumber - 1;
    if (auto* dm = game::DataManager::dataManager.get())
        dm->SetLevel(levelNumber);
    else
        prefs.set_int(game::DataManager::kLevelKey, levelNumber);
}

void register_scenes(eng::World& world) {
    world.register_scene(Splash, "Splash", build_splash);
    world.register_scene(MainMenu, "MainMenu", build_main_menu);
    world.register_scene(FirstPlay, "FirstPlay", build_first_play);
    world.register_scene(Gameplay, "Gameplay", build_gameplay_scene);
}

void start(eng::World& world, std::optional<int> level) {
    if (!level) {
        world.load_scene(Splash);
        return;
    }
    int n = *level;
    if (n < 1 || n > kLevelCount) {
        n = std::clamp(n, 1, kLevelCount);
        eng::log::error("--level " + std::to_string(*level) + " is not a level (1 to " +
                        std::to_string(kLevelCount) + "); starting level " + std::to_string(n));
    }
    select_level(n);
    world.load_scene(Gameplay);
}

} // namespace content
