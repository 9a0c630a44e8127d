// Holds the refuelling panel's fill control from a key: pressing the virtual
// key "Fill" presses the control, releasing it releases the control. Only
// while the panel is open.
#pragma once
#include <string>

#include "engine/object.h"

namespace game {

class Refueling;

class FillKey : public eng::Component {
  public:
    eng::Ref<Refueling> refueling;
    std::string key = "Fill";

    void update() override;
};

} // namespace game
