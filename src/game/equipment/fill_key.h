// Holds the refuelling panel's fill control from a key: pressing the virtual
// key "Fill" presses the control, releasing it releases the control; while
// the virtual key "Fast" is held too (Shift, or the panel's fast button) it
// pumps kFastFactor times as fast. Only while the panel is open.
#pragma once
#include <string>

#include "engine/object.h"

namespace game {

class Refueling;

class FillKey : public eng::Component {
  public:
    eng::Ref<Refueling> refueling;
    std::string key = "Fill";
    std::string fastKey = "Fast";
    static constexpr float kFastFactor = 3.f;

    void update() override;
};

} // namespace game
