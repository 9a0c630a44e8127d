// Hides its object's interface (through a canvas group) while a popup or a
// result panel is open, so a hint on a canvas under the HUD never shows
// through the pause panel or a popup. Tool panels (refuelling) leave it shown:
// the hint may be about them.
#pragma once
#include "engine/object.h"

namespace game {

class HiddenUnderPopups : public eng::Component {
  public:
    void late_update() override;
};

} // namespace game
