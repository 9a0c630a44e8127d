// A car wheel: front wheels steer towards the car's next waypoint, and every
// wheel turns by the distance the car drove. A standing car's wheels cost a
// comparison a frame: nothing turns, and steering stops once it has settled.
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

    void late_update() override;

  private:
    void steer(eng::GameObject& target);
    glm::vec3 m_last{0.f};                  // the car's position at the last frame
    bool m_seen = false;                    // m_last holds a position
    uint64_t m_version = 0;                 // the car's world version at m_last
    const eng::GameObject* m_aim = nullptr; // the waypoint steering has settled on
};

} // namespace game
