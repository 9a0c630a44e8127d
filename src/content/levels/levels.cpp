#include "content/levels/levels.h"

#include "content/levels/level_table.h"
#include "content/levels/placeholder_level.h"
#include "engine/log.h"
#include "engine/world.h"

namespace content {

void build_levels(GameplaySceneRefs& refs) {
    refs.levels.clear();
    for (int n = 1; n <= kLevelCount; ++n) {
        eng::GameObject& level = eng::create_object("Level" + std::to_string(n), refs.levels_root);
        level.set_active(false); // the game manager activates the current one
        refs.levels.push_back(&level);
    }
    for (SceneExtraFn extra : scene_extras())
        eng::guarded("gameplay scene extra", [&] { extra(refs); });
    for (const LevelRow& row : level_table()) {
        eng::GameObject& level = *refs.levels[static_cast<size_t>(row.number - 1)];
        if (row.build) {
            eng::guarded("level builder", [&] { row.build(level, refs); });
            continue;
        }
        auto& placeholder = level.add_component<PlaceholderLevel>();
        placeholder.levelNumber = row.number;
        placeholder.scenarioName = row.scenario;
        placeholder.ok = refs.objective_ok;
    }
    for (auto& fn : refs.after_levels)
        eng::guarded("gameplay scene extra", [&] { fn(refs); });
}

} // namespace content
