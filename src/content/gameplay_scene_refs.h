// What the builders of the gameplay scene can reach while it is built: the
// scene's main components, the station's and the delivery's parts, the level
// objects and the HUD parts scenarios use.
#pragma once
#include <functional>
#include <vector>

#include "content/shop/shop_parts.h"
#include "content/station/player_rig.h"
#include "content/station/station_parts.h"
#include "content/tanker/delivery_parts.h"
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
    PlayerRig player_rig; // the player's body, eye and hand, as the station built them
    eng::GameObject* station_root = nullptr;
    eng::GameObject* levels_root = nullptr;
    // The station's and the delivery's parts, filled by their scene extras
    // (content/station/station.cpp, content/tanker/tanker_content.cpp) before
    // any level builder runs.
    StationParts station;
    DeliveryParts delivery;
    ShopParts shop;                       // filled by the shop extra
    std::vector<eng::GameObject*> levels; // levels[N-1] is level N (inactive until started)
    // HUD parts scenarios use.
    eng::ui::Button* objective_ok = nullptr;    // objectivesPopUp/OK
    eng::ui::Text* objective_text = nullptr;    // objectivesPopUp/Text
    eng::ui::Button* interact_button = nullptr; // controls/interactButton (bind it to the interaction driver)
    eng::GameObject* joystick = nullptr;        // controls/Joystick
    // The missing-product pop-up's (AdWatch_ObjectivePopUp) refuse and get buttons.
    eng::ui::Button* missing_product_refuse = nullptr; // .../OK
    eng::ui::Button* missing_product_get = nullptr;    // .../WatchAd
    eng::GameObject* market_pages = nullptr;           // marketGO/Pages: the market's tab pages (menus)
    // Anything that must wait until every level is built.
    std::vector<std::function<void(GameplaySceneRefs&)>> after_levels; // run after all level builders
};

} // namespace content
