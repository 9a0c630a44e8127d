// The navigation obstacle of a vehicle part, built switched off for the
// vehicle's game::ParkedObstacle to switch while the vehicle stands still.
#pragma once
#include <glm/glm.hpp>

#include "engine/nav/nav_shapes.h"
#include "engine/object.h"
#include "game/actors/parked_obstacle.h"

namespace content {

// A NavObstacle on `part`, a solid of `size` centred on it, standing on a
// vehicle whose root is on the ground: it covers the part's footprint from the
// ground up to its top (a box that does not reach the ground cuts nothing).
eng::NavObstacle& vehicle_obstacle(eng::GameObject& part, glm::vec3 size);

} // namespace content
