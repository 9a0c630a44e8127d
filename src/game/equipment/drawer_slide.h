// The moving part of a drawer: slides straight to its open position at 3
// units per second and reports the opening to the level.
#pragma once
#include "engine/object.h"

namespace game {

class drawOPen : public eng::Component {
  public:
    eng::Ref<eng::GameObject> positionToOPen; // the open position
    bool opendr = false;                      // sliding
    bool drawClose = false;                   // has been opened; cleared on every activation

    void OpenDraw();

    void on_enable() override;
    void update() override;
};

} // namespace game
