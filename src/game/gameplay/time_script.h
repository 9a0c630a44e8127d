// A level clock that counts down and shows minutes and seconds ("01:05");
// when it runs out the level fails. Placed disabled on a level and enabled
// by the scenario.
#pragma once
#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/ui/text.h"

namespace game {

class TimeScript : public eng::Component {
  public:
    float timeRemaining = 10.f;
    bool timerIsRunning = false;
    eng::Ref<eng::ui::Text> timeText;
    eng::Ref<eng::GameObject> TimeUi;
    bool timeZero = false;
    // Asked at zero: while it answers yes (a result already under way, such
    // as a finished refuelling's sale) the clock waits at zero instead of
    // failing the level; once it answers no and the level is not won, it fails.
    std::function<bool()> holdAtZero;

    void DisplayTime(float timeToDisplay);
    // The clock text for a remaining time: the running second, "{0:00}:{1:00}".
    static std::string clock_text(float timeToDisplay);

    void on_enable() override;
    void update() override;
};

} // namespace game
