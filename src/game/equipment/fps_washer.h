// The car washer on the player: while the spray button (virtual key X) is
// held the water jet shows, and 1.2 seconds after the button went down the
// spray starts. On every fifth frame of spraying the ray through the centre
// of the view removes the dirt spot (tag "RemoveDirt") it meets; each spot
// adds 3 % to the wash, and at 100 % (the 34th spot) the car counts as clean:
// the rest of its dirt goes with that spot, the bottle leaves the hand and
// the level plays its next cut-scene.
#pragma once
#include <cstdint>

#include "engine/graphics/texture.h"
#include "engine/object.h"
#include "engine/physics/layers.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {

class DirtyCar;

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

    void MakeCheckTrue();
    void Spray_Water();
    // The wash so far as shown: 3 % per removed spot, at most 100.
    int percentage() const;
    // 3 % per removed spot, uncapped: 100 or more is a clean car.
    int spots_percentage() const;

    void update() override;
};

} // namespace game
