// The paint tool in the player's hand: while it is out and the player holds
// the screen, the spray button or the "Spray" key, it sprays where the view's centre meets a
// paintable surface, and tells the level when a spray starts and ends (the
// rubbing sound).
#pragma once
#include <cstdint>

#include "engine/object.h"
#include "engine/paint/surface_painter.h"
#include "engine/ui/button.h"

namespace game {

class WallSprayer : public eng::Component {
  public:
    float reach = 8.f;                     // how far the spray carries
    uint32_t mask = ~0u;                   // what the spray ray may hit (not the player)
    bool spraying = false;                 // held this frame
    eng::Ref<eng::ui::Button> sprayButton; // optional hold button
    eng::Ref<eng::paint::SurfacePainter> lastSurface;

    void update() override;
    void on_disable() override;

  private:
    void stop();
};

} // namespace game
