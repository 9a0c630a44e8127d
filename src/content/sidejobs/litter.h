// The litter of the clean-up level: templates of the pieces (cans, bottles,
// cups, bags, paper), the litter list that names each once, and where they
// lie on the forecourt. Each piece is usable (the interaction ray sees it),
// carries a marker so the player can find it, and puts itself in the bin.
#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "game/equipment/trash.h"

namespace content {

// The litter list: one entry per piece, slot i for entry i.
std::shared_ptr<game::Trash> forecourt_litter();
// Where entry i of forecourt_litter() lies (same order and count).
const std::vector<glm::vec3>& litter_spots();

} // namespace content
