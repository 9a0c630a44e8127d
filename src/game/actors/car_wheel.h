// A car wheel: front wheels steer towards the car's next waypoint, and every
// wheel turns by the distance the car drove. The car drives its wheels once a
// frame (set `car` before the wheel awakes, as the templates do); a standing
// car whose wheels are at rest does not look at them at all.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/object.h"

namespace game {

class Car;

class CarWheel : public eng::Component {
  public:
    bool isLeft = false;
    bool isFront = false;
    eng::Ref<Car> car;
    eng::Ref<eng::GameObject> visuals; // the wheel model

    void awake() override;
    // Follows the car for this frame; true when nothing is left to do until
    // the car moves or its next waypoint changes.
    bool follow();

  private:
    void steer(eng::GameObject& target);
    glm::vec3 m_last{0.f};                  // the car's position at the last frame
    bool m_seen = false;                    // m_last holds a position
    uint64_t m_version = 0;                 // the car's world version at m_last
    const eng::GameObject* m_aim = nullptr; // the waypoint steering has settled on
};

} // namespace game
