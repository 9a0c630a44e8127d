// The robbers of the robbers level: two masked men who walk up to the shop,
// flinch at every shot, and run for their getaway car when driven off; the
// car waits on the road.
#pragma once
#include <vector>

#include "engine/object.h"

namespace game {
class Robber;
}

namespace content {

struct RobberGang {
    eng::GameObject* root = nullptr;
    std::vector<game::Robber*> robbers;
    eng::GameObject* getawayCar = nullptr;
};

RobberGang build_robbers(eng::GameObject& parent);

} // namespace content
