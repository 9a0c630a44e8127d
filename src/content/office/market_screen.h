// What runs inside the HUD's market screen: the fuel store with its deals, the
// market controller, the tab highlights and cash label, the goods buttons (one
// per catalogue product) and the fuel-deal buttons (each with its pulse).
#pragma once
#include <vector>

#include "content/gameplay_scene_refs.h"

namespace game {
class FuelStore;
class MarketUI;
} // namespace game

namespace content {

struct MarketParts {
    game::FuelStore* store = nullptr;
    game::MarketUI* market = nullptr;
    std::vector<eng::ui::Button*> dealButtons;  // "Deal0", "Deal1" ... on the fuel tab
    std::vector<eng::ui::Button*> goodsButtons; // "Goods_<name>" on the goods tab
};

// The deals of our fuel store: {price, litres}.
std::vector<std::pair<int, float>> fuel_deals();

// Builds into the HUD's market screen (refs.market_pages) and fills the HUD's
// fuelStore and marketUI.
MarketParts build_market_screen(GameplaySceneRefs& refs);

// The market of a built scene, found by name under the HUD.
MarketParts market_parts(eng::GameObject& hud);

} // namespace content
