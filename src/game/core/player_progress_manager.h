// Holds the number of the level being played (1-based, as the progress store
// keeps it); equipment reads it, through the level's rules, for its
// level-specific cases. One instance lives for the whole run.
#pragma once
#include "engine/object.h"

namespace game {

class PlayerProgressManager : public eng::Component {
  public:
    inline static eng::Ref<PlayerProgressManager> Instance;

    int PlayerProgress = 0;

    void awake() override;
    void start() override;
};

// Chooses the level to play next: stores its number (1-based) in the progress
// store and mirrors it in the holder's PlayerProgress. The one way the level
// selection, the command line and the result panels change the level.
void choose_level(int number);

} // namespace game
