// The spray bottle's water jet, aimed each frame from the nozzle to where the
// washer's spray ends (the point under the aiming dot, or what stands in the
// way), so the water lands on what the dot is on; its drops live just long
// enough to get there, lifted a little against their fall.
#pragma once
#include "engine/object.h"

namespace eng {
class ParticleSystem;
}
namespace game {
class FPSWasher;
}

namespace content {

class SprayJet : public eng::Component {
  public:
    eng::Ref<game::FPSWasher> washer;
    eng::Ref<eng::ParticleSystem> drops;

    // Turns the jet and sets the drops' lifetime for the washer's aim now.
    void aim_now();
    void on_enable() override { aim_now(); }
    void late_update() override { aim_now(); }
};

} // namespace content
