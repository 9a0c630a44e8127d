// The fixed scenery of the station: ground, road, forecourt, canopy, shop,
// walls and props. Everything the player can bump into has a collider.
#pragma once
#include "engine/object.h"

namespace content {

void build_ground(eng::GameObject& station);
void build_canopy(eng::GameObject& station);
// The two pillars under the canopy's edge on the island at island_z (they
// carve the walkable area).
void build_canopy_pillars(eng::GameObject& parent, float island_z);
void build_shop_and_walls(eng::GameObject& station);
void build_props(eng::GameObject& station);

} // namespace content
