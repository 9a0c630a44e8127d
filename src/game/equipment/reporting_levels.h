// Marks the equipment under an object as counting toward a level's objective
// only where the level's rules say so. The office carries one: its drawers,
// key and cupboard are there in every level, but only a level whose
// objective is about them (LevelRules::office_use_counts_as_step) may be
// advanced (or won) by them. Equipment with no ReportingLevels above it
// reports in every level.
#pragma once
#include "engine/object.h"

namespace game {

class ReportingLevels : public eng::Component {
  public:
    bool counts(int level) const;
};

// True when `item` may report a step to the current level now: the scene is
// in the levels mode and no ReportingLevels on its object or above leaves out
// the level being played.
bool reports_steps(const eng::Component& item);

} // namespace game
