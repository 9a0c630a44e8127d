// A wheel of the supply tanker: the front wheels steer toward the tanker's
// `nextPoint`, and every wheel spins with the tanker's rpm.
#pragma once
#include "engine/object.h"

namespace game {

class FuelTruck;

class FuelTruckWheels : public eng::Component {
  public:
    bool isLeft = false;
    bool isFront = false;
    eng::Ref<FuelTruck> truck;
    eng::Ref<eng::GameObject> visuals; // the wheel model

    void late_update() override;
};

} // namespace game
