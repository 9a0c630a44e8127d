// The station's storage tank: the pad over the underground tank with its fill
// point and vents, the supply hose the tanker connects, the supply and
// last-supply views, and level 1's fill button.
#pragma once
#include "engine/object.h"

namespace content {

struct StorageParts {
    eng::GameObject* root = nullptr;
    eng::GameObject* supplyPipe = nullptr;       // off until a delivery fills
    eng::GameObject* supplyCamera = nullptr;     // off until a delivery fills
    eng::GameObject* lastSupplyCamera = nullptr; // shown by the fill button
    eng::GameObject* pushButton = nullptr;       // the fill button's root (off)
};

StorageParts build_storage(eng::GameObject& parent);

} // namespace content
