// The numbered lane markers of a multi-lane refuelling level. A lane's
// marker shows while a car waits there for its fuel: on that lane's nozzle
// while the player's hands are free, and on the car's fuel cap once the
// player holds that lane's nozzle (the other lanes' markers are off then), so
// walking to a marker always reaches the next thing to use.
#pragma once
#include <vector>

#include "engine/object.h"

namespace game {

class GasStation;

class WaitingLaneMarkers : public eng::Component {
  public:
    std::vector<eng::Ref<GasStation>> lanes;
    std::vector<eng::Ref<eng::GameObject>> markers; // one per lane, each with a ScreenMarker
    // Optional, one per lane: shown with the marker while the nozzle is the
    // goal (the painted spot on the island's lane side to stand on).
    std::vector<eng::Ref<eng::GameObject>> standSpots;

    // The station's one-lane guidance (its nozzle and cap markers), which
    // these markers stand in for: off while this component is on.
    eng::Ref<eng::GameObject> standsInFor;

    void on_enable() override;
    void on_disable() override;
    void update() override;

    // The car waiting at `lane` for its fuel, or null.
    static bool waiting(const GasStation& lane);
};

} // namespace game
