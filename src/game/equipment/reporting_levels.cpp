/*
 * Lets a piece of equipment report a step only outside story mode, and only when any
 * ReportingLevels found from its object upward accepts the level being played.
 */
#include "game/equipment/reporting_levels.h"

#include "game/equipment/fuel_supply_context.h"
#include "game/gameplay/level_rules.h"

namespace game {

bool ReportingLevels::counts(int level) const {
    return level_rules(level).office_use_counts_as_step;
}

bool reports_steps(const eng::Component& item) {
    if (delivery::story_mode()) return false;
    const auto* rule = item.game_object().get_component_in_parent<ReportingLevels>();
    return !rule || rule->counts(playing_level());
}

} // namespace game
