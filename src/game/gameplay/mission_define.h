// Mission flags per level (index = 0-based level). A mission_Define whose
// definer's flag is set for the game manager's test index completes the level
// when it is activated (or from GameCompleted, for scene bindings).
#pragma once
#include <vector>

#include "engine/object.h"

namespace game {

class GasStation;
class CarSpawner;

class mission_Define : public eng::Component {
  public:
    std::vector<bool> missionchecker;
    eng::Ref<mission_Define> mission_Definer;
    eng::Ref<GasStation> capacity; // read by no operation

    void GameCompleted();
    void on_enable() override;
};

// Authored data without behaviour.
struct levelsData {
    eng::Ref<CarSpawner> carSpawner;
};

class objectives : public eng::Component {
  public:
    bool objectve = false;
};

} // namespace game
