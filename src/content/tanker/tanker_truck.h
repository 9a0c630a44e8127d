// The supply tanker: a tractor and a trailer with wheels, each on its own
// path, the front detector, and the waypoint events that fill the storage
// and park the tanker in its bay.
#pragma once
#include "engine/object.h"

namespace game {
class FuelTruck;
}

namespace content {

game::FuelTruck& build_tanker(eng::GameObject& parent);

} // namespace content
