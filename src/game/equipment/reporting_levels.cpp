/*
 * Searches a list of level numbers to decide whether equipment may report a step; a rule with an
 * empty list therefore blocks reports in all levels.
 */
#include "game/equipment/reporting_levels.h"

#include <algorithm>

#include "game/equipment/fuel_supply_context.h"

namespace game {

bool ReportingLevels::counts(int level) const {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

bool reports_steps(const eng::Component& item) {
    if (delivery::story_mode()) return false;
    const auto* rule = item.game_object().get_component_in_parent<ReportingLevels>();
    return !rule || rule->counts(delivery::progress_level());
}

} // namespace game
