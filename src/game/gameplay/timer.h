// A level bar that empties by 0.03 every few seconds; at empty the level fails.
// From a full bar: 34 steps to empty and one more wait, 35 waits in all.
#pragma once
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/image.h"

namespace game {

class Timer : public eng::Component {
  public:
    float timeToWait = 0.f; // set to 3 on the first frame
    eng::Ref<eng::ui::Image> imageFiller;

    eng::Routine timerstart();

    void on_enable() override;
    void start() override;
};

} // namespace game
