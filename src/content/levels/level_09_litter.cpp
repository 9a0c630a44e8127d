// Level 9: litter (TrashCleaningLevel). The objective pops up at once and
// eight pieces of litter lie round the forecourt, each with a marker; looking
// at one shows the bin in the hand, Use puts it in. The last piece completes
// the level. The controls stay on throughout (the level never switches them).
#include <string>

#include "content/levels/level_builders.h"
#include "content/sidejobs/litter.h"
#include "content/sidejobs/sidejob_kit.h"
#include "content/station/shapes.h"
#include "game/equipment/trash.h"
#include "game/levels/level_09_litter.h"

namespace content {

void build_level_9(eng::GameObject& level, GameplaySceneRefs& refs) {
    level.add_component<game::TrashClones>();
    auto& scenario = level.add_component<game::TrashCleaningLevel>();
    scenario.Trash_Wastes = forecourt_litter();
    scenario.Ok = refs.objective_ok;
    scenario.FieldCleaning_Objective = "Litter is all over the forecourt. Follow the markers to each piece, "
                                       "look at it and press Use (E) to put it "
                                       "in the bin. Clear all 8 pieces.";
    const auto& spots = litter_spots();
    for (size_t i = 0; i < spots.size(); ++i)
        scenario.SpawnPoints.push_back(&shapes::node("LitterSpot" + std::to_string(i + 1), &level, spots[i]));
}

} // namespace content
