// The trigger volume at a car's front. Whatever enters it (except objects
// tagged `ignoreTag`) is reported through onEnter, which the scene binds to
// the car's AddCrowd, so the car stops; meeting a lane barrier also announces
// the car to that lane's station.
#pragma once
#include <string>

#include "engine/event.h"
#include "engine/object.h"

namespace game {

class Car;

class FrontDetection : public eng::Component {
  public:
    eng::Event<eng::GameObject*> onEnter;
    eng::Event<eng::GameObject*> onExit;
    eng::Ref<Car> car; // empty on the tanker's detector
    std::string ignoreTag;

    void on_trigger_enter(eng::Collider& other) override;
    void on_trigger_exit(eng::Collider& other) override;
};

} // namespace game
