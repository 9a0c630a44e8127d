// The built shop that level builders reach (GameplaySceneRefs::shop), as the
// shop extra built it; empty parts in a scene without a shop.
#pragma once
#include <vector>

#include "engine/object.h"

namespace game {
class weightMachine;
class ProductInteraction;
class propsPos;
} // namespace game

namespace content {

class ShopGuide;

struct ShopParts {
    eng::GameObject* root = nullptr;
    eng::GameObject* queue = nullptr; // tagged "stay"; children are the waiting points
    game::weightMachine* scale = nullptr;
    game::propsPos* carry = nullptr;
    ShopGuide* guide = nullptr;                   // points at what the customer asks for
    std::vector<game::ProductInteraction*> shelf; // every shelf item
};

} // namespace content
