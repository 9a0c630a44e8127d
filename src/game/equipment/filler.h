// The counted fill of the storage shown on the filling panel: the count climbs
// one litre every `waitTime` seconds from the stock to the stock plus the
// bought deal, then the station's Filled ends the delivery. The fuel gauge
// follows the count; the stock changes once, at the delivery's end. A Fill while a count runs is ignored.
#pragma once
#include "engine/audio/source.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/text.h"

namespace game {

class FuelStore;
class GasStation;

class Filler : public eng::Component {
  public:
    int index = 0;        // not used
    float waitTime = 0.f; // seconds per counted litre
    eng::Ref<eng::ui::Text> fillerText;
    float totalFill = 0.f;  // where the count ends
    bool refueling = false; // not used
    eng::Ref<FuelStore> fuelStore;
    eng::Ref<GasStation> gasStation;
    float value = 0.f; // the current count
    // The fuel running into the storage: on while the count runs (optional).
    eng::Ref<eng::audio::AudioSource> fillingSound;

    void Fill();
    void CalculateTotalFill();
    eng::Routine startFilling();

    // True while a count is running.
    bool counting() const { return m_counting; }

  private:
    void finish();
    bool m_counting = false;
};

} // namespace game
