// The fuel station of the gameplay scene: ground, road, forecourt, canopy,
// two pump lanes (each a GasStation with its pump island, nozzle, barrier
// and cameras), a car spawner and car path per lane, the exit trigger, the
// shop, walls and props, the player and the refuelling panel.
#pragma once
#include "content/station/station_parts.h"
#include "engine/object.h"

namespace content {

struct GameplaySceneRefs;

// Builds the station under refs.world_root and the player, and fills
// refs.station_root and refs.player.
void build_station(GameplaySceneRefs& refs);

// The parts of a built station, found by name.
StationParts station_parts(eng::GameObject& station);
// The same for the station of the loaded scene (empty when there is none).
StationParts station_parts();

} // namespace content
