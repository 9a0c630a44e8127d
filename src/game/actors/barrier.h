// A pump lane's barrier. The car in the lane stops when its front detector
// meets it; GoUp lifts it out of the way for `duration` seconds.
#pragma once
#include <glm/glm.hpp>

#include "engine/object.h"
#include "engine/routine.h"

namespace game {

class Barrier : public eng::Component {
  public:
    float duration = 3.f;
    glm::vec3 startPos{0.f}; // resting world position, taken on the first frame

    void GoUp();

    void start() override;

  private:
    eng::Routine CRGoUp();
    eng::RoutineId m_running = 0;
};

} // namespace game
