// Holds the number of the level being played; equipment reads PlayerProgress
// for its level-specific cases. One instance lives for the whole run.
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

} // namespace game
