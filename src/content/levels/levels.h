// How the gameplay scene gets its contents from the developers of the
// station and of each level's scenario.
//
// The gameplay scene holds twelve level objects (element N-1 of the game
// manager's `levels` is level N). While it is built it first runs every
// registered scene extra (the station, the player, cars: anything levels may
// refer to), then, for each level number, the registered level builder, or a
// PlaceholderLevel where none is registered. Registration happens in
// register_station_content() (content/station/station.h), which the scene
// calls once before its first build:
//
//   void content::register_station_content() {
//       register_scene_extra([](GameplaySceneRefs& refs) { build_station(refs); });
//       register_level_builder(2, [](eng::GameObject& level, GameplaySceneRefs& refs) { ... });
//   }
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {
class GameManager;
class UIBinding;
class InventorySystem;
} // namespace game

namespace content {

inline constexpr int kLevelCount = 12;

// What builders of the gameplay scene can reach while it is built.
struct GameplaySceneRefs {
    eng::Scene* scene = nullptr;
    game::GameManager* gameManager = nullptr;
    game::UIBinding* userInterface = nullptr;
    game::InventorySystem* inventorySystem = nullptr;
    eng::GameObject* hud = nullptr;        // the HUD canvas (UIBinding's object)
    eng::GameObject* world_root = nullptr; // station geometry, props, cars go under it
    // Slots filled by the builders: the player's body (also set gameManager->player)
    // and the station's root object.
    eng::GameObject* player = nullptr;
    eng::GameObject* station_root = nullptr;
    eng::GameObject* levels_root = nullptr;
    std::vector<eng::GameObject*> levels; // levels[N-1] is level N (inactive until started)
    // HUD parts scenarios use.
    eng::ui::Button* objective_ok = nullptr;    // objectivesPopUp/OK
    eng::ui::Text* objective_text = nullptr;    // objectivesPopUp/Text
    eng::ui::Button* interact_button = nullptr; // controls/interactButton (bind it to the interaction driver)
    eng::GameObject* market_pages = nullptr;    // marketGO/Pages: the market's tab pages (menus)
    // Anything else a builder wants to hand to a later one.
    std::vector<std::function<void(GameplaySceneRefs&)>> after_levels; // run after all level builders
};

using LevelBuilder = std::function<void(eng::GameObject& levelObject, GameplaySceneRefs& refs)>;
using SceneExtra = std::function<void(GameplaySceneRefs& refs)>;

// A later registration for the same level number replaces the earlier one.
void register_level_builder(int levelNumber, LevelBuilder builder);
void register_scene_extra(SceneExtra extra);

// Calls register_station_content() once per run.
void ensure_level_content();
// The registered builder of a level, or nullptr.
const LevelBuilder* level_builder(int levelNumber);
const std::vector<SceneExtra>& scene_extras();

// The scenario class each level number is planned to carry ("Level_12" for 1 ...).
const char* planned_scenario(int levelNumber);

// Builds the level objects under refs.levels_root and fills refs.levels.
void build_levels(GameplaySceneRefs& refs);

} // namespace content
