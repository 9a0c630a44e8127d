// Footsteps: a step sound each time the body has walked a stride along the
// ground. Jumps of more than a few metres in one frame (the player placed at
// a level's start) and vertical movement make no steps.
#pragma once
#include <glm/glm.hpp>

#include "engine/audio/source.h"
#include "engine/object.h"

namespace game {

class Footsteps : public eng::Component {
  public:
    eng::Ref<eng::audio::AudioSource> source; // plays the step clip
    float stride = 0.8f;                      // metres between two steps

    int steps() const { return m_steps; }

    void on_enable() override;
    void update() override;

  private:
    glm::vec3 m_last{0.f};
    bool m_placed = false;
    float m_walked = 0.f;
    int m_steps = 0;
};

} // namespace game
