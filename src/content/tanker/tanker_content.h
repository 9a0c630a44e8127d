// Fuel deliveries at the station: the office with its computer, drawers, key
// and cupboard; the market screen's widgets and the fuel store; the storage
// tank with its supply pipe, views and filling panel; the supply tanker on its
// paths; and a third pump lane.
#pragma once
#include <vector>

#include "content/gameplay_scene_refs.h"
#include "content/tanker/delivery_parts.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {
class FuelTruck;
class FuelStore;
class GasStation;
class CarTank;
class MarketUI;
} // namespace game

namespace content {

// The scene extra: builds everything listed above under refs.world_root and
// the HUD, and wires the station's delivery references once all is built.
void build_delivery(GameplaySceneRefs& refs);

// The station that deliveries go to: the last pump lane created (the
// station's class-wide instance), or nullptr before the station exists.
game::GasStation* delivery_station();

} // namespace content
