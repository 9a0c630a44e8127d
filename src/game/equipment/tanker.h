// The supply tanker: a tractor and a trailer, each on its own waypoint path.
// Dispatch sends it (Go); it stands still while anything is in front of it or
// while it fills the storage; the paths' waypoint events call Supply at the
// storage and Stop or Deactive_Object at the end, and the front detector's
// events call AddCrowd and RemoveCrowd.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/object.h"
#include "engine/path/path_mover.h"

namespace game {

class FuelTruck : public eng::Component {
  public:
    eng::Ref<eng::path::PathMover> truckMover;
    eng::Ref<eng::path::PathMover> containerMover;
    glm::vec3 truckStartingPos{0.f};     // not used
    glm::vec3 containerStartingPos{0.f}; // not used
    eng::Ref<eng::GameObject> truckStartPosition;
    eng::Ref<eng::GameObject> containerStartPosition;
    bool filling = false; // parked at the storage, filling
    bool moving = false;  // the movers are running
    std::vector<eng::Ref<eng::GameObject>> frontCrowd;
    bool noObstruction = true;
    eng::Ref<eng::GameObject> nextPoint; // steering target of the front wheels (authored)
    float rpm = 0.f;
    float speed = 0.f; // cruising speed of both movers

    void Go();
    void startMove();
    void Pause();
    void Resume();
    void Stop();
    void Deactive_Object();
    void Supply();
    void AddCrowd(eng::GameObject* go);
    void RemoveCrowd(eng::GameObject* go);

    void update() override;

  private:
    template <class Fn> void each_mover(Fn fn);
};

} // namespace game
