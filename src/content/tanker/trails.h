// Footprint trails (guide marks on the ground from one task to the next) and
// the walk-in trigger at the end of level 1's trail to the tanker.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object.h"

namespace content {

// Footprints along the polyline `points` (y is ignored), one every `step`
// units, alternating left and right. Built active.
eng::GameObject& footprint_trail(std::string name, eng::GameObject& parent,
                                 const std::vector<glm::vec3>& points, float step = 1.1f);

// The walk-in trigger (PathVanisher) at `at`, a child of `trail`, which it
// hides when the player arrives.
eng::GameObject& walk_in_trigger(eng::GameObject& trail, glm::vec3 at);

} // namespace content
