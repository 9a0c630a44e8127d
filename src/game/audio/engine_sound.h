// A car's engine, heard as the car comes and goes: a looping engine sound
// whose volume follows the car's distance from the listener (the main camera)
// and is lower while the car stands still.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/audio/source.h"
#include "engine/object.h"

namespace eng {
class Camera;
}

namespace game {

class EngineSound : public eng::Component {
  public:
    eng::Ref<eng::audio::AudioSource> source; // loops the engine clip
    float fullWithin = 5.f;                   // metres: full volume this close
    float silentBeyond = 45.f;                // metres: nothing heard this far
    float idleShare = 0.45f;                  // the volume share while the car stands

    // The volume for a car `distance` metres away, moving or not (0..1).
    float volume_for(float distance, bool moving) const;

    void on_enable() override;
    void update() override;

  private:
    glm::vec3 m_last{0.f};
    bool m_placed = false;
    bool m_moving = false;
    // What the volume was worked out from, to skip the work while nothing moved.
    uint64_t m_car_version = 0;
    uint64_t m_listener_version = 0;
    const eng::Camera* m_listener = nullptr;
};

} // namespace game
