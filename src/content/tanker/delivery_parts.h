// The built delivery parts that levels reach: the tanker, the fuel market,
// the office computer, the storage's fill button and panels.
#pragma once
#include <vector>

#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {
class FuelTruck;
class FuelStore;
class GasStation;
class MarketUI;
} // namespace game

namespace content {

// The built delivery parts that levels reach, as the delivery extra built them.
struct DeliveryParts {
    game::FuelTruck* truck = nullptr;
    game::FuelStore* store = nullptr;
    game::MarketUI* market = nullptr;
    eng::GameObject* pc = nullptr;         // the office computer
    eng::GameObject* pushButton = nullptr; // level 1's fill button (root, off until level 1)
    eng::GameObject* fillingUI = nullptr;  // the storage-filling panel
    eng::ui::Text* fillerText = nullptr;   // its counter
    eng::GameObject* timerUi = nullptr;    // the level clock of timed levels
    eng::ui::Text* timerText = nullptr;
    std::vector<eng::ui::Button*> dealButtons;
    std::vector<eng::ui::Button*> goodsButtons;
    game::GasStation* station = nullptr; // where deliveries go: the last lane built (lane 3)
};

} // namespace content
