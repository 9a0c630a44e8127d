// A pump lane's barrier. The car in the lane stops when its front detector
// meets it; GoUp lifts it out of the way for `duration` seconds, and longer
// while the car that was at it has not yet driven past it: the barrier never
// comes down through the leaving car.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/object.h"
#include "engine/routine.h"

namespace game {

class Car;

class Barrier : public eng::Component {
  public:
    float duration = 3.f;
    glm::vec3 startPos{0.f}; // resting world position, taken on the first frame
    // How close to the resting bar a car's body must be, when the barrier
    // lifts, to count as the car leaving through it.
    float leavingReach = 2.5f;

    void GoUp();
    // True once no part of the car's body is within 0.3 of the bar, ahead of it.
    bool IsPast(const Car& car) const;

    void start() override;

  private:
    eng::Routine CRGoUp();
    eng::RoutineId m_running = 0;
    std::vector<eng::Ref<Car>> m_leaving;
};

} // namespace game
