// What a level scenario may add to the HUD's objective tracker: a short
// count of how far the objective has come ("Cars 1/3"). A scenario opts in
// by also deriving from LevelProgress; the tracker shows nothing extra for
// scenarios that do not.
//
//   class Level_1 : public eng::Component, public ILevels, public LevelProgress { ... };
#pragma once
#include <string>

namespace game {

class LevelProgress {
  public:
    virtual ~LevelProgress() = default;
    // Read every frame while the tracker is shown: keep it cheap. Empty: no count.
    virtual std::string progress_text() const = 0;
    // The count alone, for a result panel (no "what to do next"): the progress by default.
    virtual std::string count_text() const { return progress_text(); }
};

} // namespace game
