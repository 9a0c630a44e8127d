// The car washer on the player: while the spray button (virtual key X) is
// held the water jet shows, and 1.2 seconds after the button went down the
// spray starts. On every fifth frame of spraying the dirt spot (tag
// "RemoveDirt") that the ray through the centre of the view meets within
// reach is removed, unless something else stands between the bottle's
// nozzle and that point (the jet goes from the nozzle to what the aiming
// dot is on, and stops at what it meets first); each spot
// adds 3 % to the wash, and at 100 % (the 34th spot) the car counts as clean:
// the rest of its dirt goes with that spot, the bottle leaves the hand and
// the level plays its next cut-scene.
#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/graphics/texture.h"
#include "engine/object.h"
#include "engine/physics/layers.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {

class DirtyCar;

// Where the jet goes this frame: from the nozzle to what it meets first.
struct SprayAim {
    glm::vec3 from{0.f};            // the nozzle (the eye without one)
    glm::vec3 to{0.f};              // where the jet ends
    eng::GameObject* hit = nullptr; // what it ends on; none at the end of its reach
};

class FPSWasher : public eng::Component {
  public:
    uint32_t washLayer = eng::kAllLayers;
    std::shared_ptr<eng::Texture> dirtBrush; // not used
    eng::Ref<DirtyCar> currentCar;           // the first car the spray met
    int maxDistance = 10;
    float dirtAmountTotal = 0.f; // not used
    float dirtAmount = 0.f;      // not used
    bool active = false;         // the car has been reported clean
    eng::Ref<eng::GameObject> fpsWaterWash;
    bool check = false; // the spray button is held
    bool spray = false; // the spray is running
    eng::Ref<eng::ui::Slider> sliders;
    eng::Ref<eng::ui::Text> washed;
    eng::Ref<eng::GameObject> nozzle; // where the jet leaves the bottle (optional)

    // The jet's way this frame: toward the point under the aiming dot (within
    // `maxDistance` of the eye on `washLayer`), stopped by anything on the way
    // from the nozzle that is not part of the car under the dot.
    SprayAim aim() const;

    void MakeCheckTrue();
    void Spray_Water();
    // The wash so far as shown: 3 % per removed spot, at most 100.
    int percentage() const;
    // 3 % per removed spot, uncapped: 100 or more is a clean car.
    int spots_percentage() const;

    void update() override;
};

} // namespace game
