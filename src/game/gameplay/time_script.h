// A level clock that counts down and shows minutes and seconds ("01:05");
// when it runs out the level fails. Placed disabled on a level and enabled
// by the scenario.
#pragma once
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

    void DisplayTime(float timeToDisplay);
    // The clock text for a remaining time: the running second, "{0:00}:{1:00}".
    static std::string clock_text(float timeToDisplay);

    void on_enable() override;
    void update() override;
};

} // namespace game
