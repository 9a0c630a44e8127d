// A customer car: follows its waypoint path at `speed`, stands still while
// anything is in front of it (another car, a person, the lane barrier), and
// carries the fuel cap that its lane's station switches on at the pump.
#pragma once
#include <string>
#include <vector>

#include "engine/graphics/highlight.h"
#include "engine/object.h"
#include "engine/path/path_mover.h"

namespace game {

class CarTank;
class Timer;
class pasenger_Spawner;

class Car : public eng::Component {
  public:
    std::vector<eng::Ref<eng::GameObject>> frontCrowd;
    eng::Ref<eng::path::PathMover> pathMover;
    float speed = 5.f;
    float rpm = 0.f;
    bool noObstruction = true;
    eng::Ref<eng::GameObject> fuelingCamera;
    eng::Ref<eng::Outline> outliner;
    eng::Ref<eng::GameObject> nextPoint;
    eng::Ref<CarTank> fuelTank;
    eng::Ref<Timer> timer; // optional waiting bar of timed levels
    bool timeLevel = false;
    bool passengers = false;
    eng::Ref<eng::GameObject> otherTrig;
    eng::Ref<::game::pasenger_Spawner> pasenger_Spawner;
    std::string requestProduct;
    // The first car created.
    inline static eng::Ref<Car> Instance;

    void Go();
    void AddCrowd(eng::GameObject* go);
    void RemoveCrowd(eng::GameObject* go);

    void awake() override;
    void update() override;
};

} // namespace game
