// Which levels count the use of the equipment under an object as a step of
// their objective. The office carries one: its drawers, key and cupboard are
// there in every level, but only a level whose objective is about them may be
// advanced (or won) by them. Equipment with no ReportingLevels above it
// reports in every level.
#pragma once
#include <vector>

#include "engine/object.h"

namespace game {

class ReportingLevels : public eng::Component {
  public:
    std::vector<int> levels; // level numbers (1-based)

    bool counts(int level) const;
};

// True when `item` may report a step to the current level now: the scene is
// in the levels mode and no ReportingLevels on its object or above leaves out
// the level being played.
bool reports_steps(const eng::Component& item);

} // namespace game
