// The car wash bay at the west end of the forecourt, north of the entry drive: a tiled floor, two low walls,
// a sign, and the dirty car parked in it with its dirt spots (tag "RemoveDirt", 44 of them over the flanks,
// bonnet, boot, roof and ends; 34 wash the car clean) and the dirt mask they clear.
#pragma once
#include <glm/glm.hpp>

#include "engine/object.h"

namespace game {
class DirtyCar;
}

namespace content {

inline constexpr glm::vec3 kWashBayAt{-32.f, 0.f, 9.f};
inline constexpr int kDirtSpots = 44;

struct WashBay {
    eng::GameObject* bay = nullptr;
    eng::GameObject* car = nullptr; // the dirty car (inactive until the level shows it)
    game::DirtyCar* dirtyCar = nullptr;
};

WashBay build_wash_bay(eng::GameObject& parent, glm::vec3 at);

} // namespace content
