// A robber of the robbers level. He walks in to where he threatens the
// station, flinches at every shot the player fires, and once driven off runs
// to his getaway point and leaves the scene (his object goes off).
#pragma once
#include <glm/glm.hpp>

#include "engine/object.h"
#include "engine/routine.h"

namespace game {

class Robber : public eng::Component {
  public:
    glm::vec3 threatenAt{0.f}; // where he stands and threatens
    glm::vec3 getawayAt{0.f};  // where he runs to when driven off
    float walkSpeed = 2.5f;
    float runSpeed = 6.f;

    // Walks in to threatenAt (from where he stands now).
    void Arrive();
    // Runs off to getawayAt and goes; a robber already running keeps running.
    void Flee();
    // A short duck at a shot.
    void Flinch();
    bool fleeing() const { return m_fleeing; }
    // Robbers of the scene not yet driven off (on active objects).
    static int robbers_left();

  private:
    eng::Routine go_to(glm::vec3 target, float speed, bool leave);
    bool m_fleeing = false;
    eng::RoutineId m_walk = 0;
};

} // namespace game
