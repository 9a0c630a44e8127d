// Holds the refuelling panel's fill control from a key: pressing the virtual
// key "Fill" presses the control, releasing it releases the control; while
// the virtual key "Fast" is held too (Shift, or the panel's fast button) it
// pumps kFastFactor times as fast. Only while the panel is open; pressed
// with the nozzle still in the hand, it says to put it in the cap first.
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
    static constexpr const char* kCapFirst = "Put the nozzle in the car's fuel cap first, then hold FILL.";

    void update() override;
};

} // namespace game
