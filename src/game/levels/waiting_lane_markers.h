// The lane markers of a multi-lane refuelling level. A lane's marker shows
// while a car waits there for its fuel and leads through the three steps in
// order: first to the painted spot on the car's side of the pump (from the
// island's far side the nozzle is out of reach), badged with the pump
// ("Pump 2"); then, once the player has stood there, to that lane's nozzle
// ("Nozzle"), and once the nozzle is in hand to the car's fuel cap ("Cap";
// the other lanes' markers are off then).
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object.h"

namespace game {

class GasStation;

class WaitingLaneMarkers : public eng::Component {
  public:
    std::vector<eng::Ref<GasStation>> lanes;
    std::vector<eng::Ref<eng::GameObject>> markers; // one per lane, each with a ScreenMarker
    // Optional, one per lane: the painted spot on the island's lane side to
    // stand on, shown while the lane's car waits and the hands are free.
    std::vector<eng::Ref<eng::GameObject>> standSpots;
    // Standing near a spot counts as there: within `atSpotAlong` of it along
    // the island and from `atSpotBack` on the pump's side (beside the cabinet) to `atSpotOut` on
    // the car's (a tap of a walking key moves about a metre, so the area is
    // wider than the prints, but never the island's far side); so does seeing
    // the lane's nozzle this close with nothing between (beside the pump it
    // is out of sight), or having it under the dot's prompt. Walking this far from the spot again leads back
    // to it.
    float atSpotAlong = 1.2f;
    float atSpotOut = 1.2f;
    float atSpotBack = 0.6f;
    // Once arrived, the nozzle is still taken from further back, beside the
    // cabinet's side up to its far face (not from behind the pump).
    float besideCabinetBack = 0.9f;
    float nozzleSightReach = 2.2f;
    float leftSpotRadius = 4.f;
    // The footprints' colour once the player has arrived there (the prints
    // keep it while the nozzle is the next step), with a short tick.
    glm::vec4 reachedColour{0.35f, 0.95f, 0.4f, 0.9f};

    // The station's one-lane guidance (its nozzle and cap markers), which
    // these markers stand in for: off while this component is on.
    eng::Ref<eng::GameObject> standsInFor;

    enum class Step { None, StandThere, TakeNozzle, IntoCap };
    // The next step at lane i (None when no car waits there or another
    // lane's nozzle is in the hand).
    Step step(size_t i) const;
    // The lane the player is busy with: the one whose nozzle is in the hand,
    // else the lane named last (kept while its car waits, until the player
    // stands on another lane's footprints), else the nearest waiting one; -1 when none waits.
    int guided_lane() const;
    // Above the nozzle model's origin, its red head (the handle to take).
    static constexpr float kHandleHeight = 0.13f;
    // "pump 2: stand on the yellow footprints" ("go round to the car's side"
    // first from across the island; "go round the car's back (front)" from
    // the car's far side, the car in the way), or "" when no car waits.
    std::string guidance() const;
    // What E at nothing says while a car waits: where to turn for the next
    // step ("Nothing under the dot: turn to pump 2's nozzle ..."), or "".
    std::string nothing_here() const;

    void on_enable() override;
    void on_disable() override;
    void update() override;

    // The car waiting at `lane` for its fuel, or null.
    static bool waiting(const GasStation& lane);

  private:
    int held_lane() const;
    std::string pump_number(size_t i) const; // the number on lane i's pump sign
    int nearest_lane() const;
    // Whether the player stands in the arrival area of lane i's spot (see
    // atSpotAlong), reaching `back` towards the pump.
    bool at_spot(size_t i, float back) const;
    void show_reached(size_t i, bool reached);
    int m_named = -1;            // the lane the words name; sticks so walking past another lane keeps it
    std::vector<bool> m_reached; // per lane: the player stood on its spot since its car came
    std::vector<bool> m_shown_reached;           // per lane: the prints wear reachedColour
    std::vector<std::vector<glm::vec4>> m_paint; // per lane: the prints' own colours
};

} // namespace game
