// A car wheel: front wheels steer towards the car's next waypoint, and every
// wheel spins with the car's rpm.
#pragma once
#include "engine/object.h"

namespace game {

class Car;

class CarWheel : public eng::Component {
  public:
    bool isLeft = false;
    bool isFront = false;
    eng::Ref<Car> car;
    eng::Ref<eng::GameObject> visuals; // the wheel model

    void late_update() override;
};

} // namespace game
