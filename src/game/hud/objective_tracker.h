// The objective tracker: a small HUD panel that keeps the level's objective
// and its progress in view once the objective pop-up is confirmed, so the
// player is reminded of the goal ("Refuel 3 cars", "Cars 1/3") after OK. It
// takes the text the scenario last put into the objective pop-up and the
// count from the current level when that level implements LevelProgress.
// A press on the panel (or ObjectiveTracker::toggle) collapses it to the
// count alone and opens it again.
#pragma once
#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/ui/text.h"

namespace game {

class UIBinding;

class ObjectiveTracker : public eng::Component {
  public:
    using TextRef = eng::Ref<eng::ui::Text>;

    eng::Ref<eng::GameObject> panel; // shown while the tracker has something to say
    TextRef objectiveText;           // hidden while collapsed
    TextRef progressText;
    bool collapsed = false;
    // What the customer at the counter asks for now ("" when nobody does);
    // shown after the count. Empty in levels without a shop.
    std::function<std::string()> request;

    // Builds the tracker's panel under `parent` (the HUD's gameplay layer):
    // top left, under the fuel gauge.
    static ObjectiveTracker& build(eng::GameObject& parent);

    void toggle() { collapsed = !collapsed; }
    bool shown() const { return panel && panel->active_self(); }
    const std::string& objective() const { return m_objective; }
    const std::string& progress() const { return m_progress; }
    const std::string& requested() const { return m_request; }

    void update() override;

  private:
    std::string m_objective;
    std::string m_progress;
    std::string m_request;
};

} // namespace game
