// Points the player at what a refuelling needs next: while a car waits at a
// pump with its fuel cap open, a marker on that pump's nozzle; once the
// nozzle is in the hand, a marker on the car's fuel cap. Nothing while the
// on-screen controls are off (cut-scenes, panels, the refuelling itself).
// The waiting car is outlined only while the nozzle is in the hand (only
// then does E do something on it).
#pragma once
#include <vector>

#include "engine/object.h"

namespace game {

class GasStation;

class RefuelGuidance : public eng::Component {
  public:
    std::vector<eng::Ref<GasStation>> lanes;
    eng::Ref<eng::GameObject> nozzleMarker; // objects carrying a ScreenMarker
    eng::Ref<eng::GameObject> capMarker;

    // Builds the guidance with its two markers under `parent`.
    static RefuelGuidance& build(eng::GameObject& parent);

    void update() override;
};

} // namespace game
