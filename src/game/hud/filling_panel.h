// The storage-filling panel of the HUD (the station's fillingUI): shown while
// a delivery fills the storage; its Fill button starts the counted fill of
// the level being played (its CountedRefill), once per showing. A level
// without one has the delivery poured in at once.
#pragma once
#include "engine/object.h"
#include "engine/ui/button.h"

namespace game {

class FillingPanel : public eng::Component {
  public:
    eng::Ref<eng::ui::Button> fillButton;

    // The Fill button: hides itself and starts the level's fill.
    void Fill();

    void on_enable() override;
};

// Starts the fill of the delivery waiting at the storage for the scenario on
// `level`'s object (false, with an error line, when nothing can take it).
bool start_filling(eng::Component& level);

} // namespace game
