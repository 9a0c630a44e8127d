// The car wash bay at the west end of the forecourt, north of the entry drive: a tiled floor, a low wall
// at its west end, a sign on posts, and the dirty car parked in it with its dirt spots (tag "RemoveDirt", 34
// of them over the flanks, bonnet, boot and ends, all within reach from the ground; washing all 34 makes the
// car clean, so no patch stays in sight once the bar is full) and the dirt mask they clear.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object.h"

namespace game {
class DirtyCar;
class FPSWasher;
} // namespace game

namespace content {

inline constexpr glm::vec3 kWashBayAt{-32.f, 0.f, 9.f};
inline constexpr int kDirtSpots = 34;

struct WashBay {
    eng::GameObject* bay = nullptr;
    eng::GameObject* car = nullptr; // the dirty car (inactive until the level shows it)
    game::DirtyCar* dirtyCar = nullptr;
};

WashBay build_wash_bay(eng::GameObject& parent, glm::vec3 at);

// The hint naming where on the car the spots are ("The rest is at the back,
// by the wall"; several places joined: "... at the back and on the left side"),
// "" for none.
std::string rest_of_the_dirt(const std::vector<const eng::GameObject*>& spots, const eng::GameObject& car);

// From half way through the wash, markers on the nearest spots still on the
// car that face the player (up to `markers.size()`), so the ones left are
// found before the end; nothing while the washer is off or the car is clean.
// The car marker leads to the car from the bottle on until its first spot is
// washed, later while the player is away from it (before half way), and
// says where on the car the dirt left is (front, back, roof, left or right
// side) when none of it is in sight.
class DirtLeftMarkers : public eng::Component {
  public:
    eng::Ref<eng::GameObject> car;                  // the dirty car (its "RemoveDirt" spots)
    eng::Ref<game::FPSWasher> washer;               // on while the car is being washed
    std::vector<eng::Ref<eng::GameObject>> markers; // objects with a ScreenMarker each
    int showBelow = 17;                             // spots still to wash when the markers come (half of 34)
    eng::Ref<eng::GameObject> carMarker;            // a ScreenMarker on the car
    float farFromCar = 4.5f;                        // metres from the car's middle, across the ground

    // The spot's patch faces `eye` (it is on the side of the car in view).
    bool faces(const eng::GameObject& spot, glm::vec3 eye) const;

    void update() override;
};

} // namespace content
