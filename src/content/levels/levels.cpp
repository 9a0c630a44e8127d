#include "content/levels/levels.h"

#include <map>

#include "content/levels/placeholder_level.h"
#include "engine/log.h"
#include "engine/world.h"

#include "content/station/station.h"
#include "content/tanker/tanker_content.h"

namespace content {
namespace {
std::map<int, LevelBuilder>& builders() {
    static std::map<int, LevelBuilder> b;
    return b;
}
std::vector<SceneExtra>& extras() {
    static std::vector<SceneExtra> e;
    return e;
}
} // namespace

void register_level_builder(int levelNumber, LevelBuilder builder) {
    if (levelNumber < 1 || levelNumber > kLevelCount) {
        eng::log::error("register_level_builder: there is no level " + std::to_string(levelNumber));
        return;
    }
    builders()[levelNumber] = std::move(builder);
}

void register_scene_extra(SceneExtra extra) {
    extras().push_back(std::move(extra));
}

void ensure_level_content() {
    static bool done = false;
    if (done) return;
    done = true;
    register_station_content();
    register_delivery_content();
}

const LevelBuilder* level_builder(int levelNumber) {
    auto it = builders().find(levelNumber);
    return it == builders().end() || !it->second ? nullptr : &it->second;
}

const std::vector<SceneExtra>& scene_extras() {
    return extras();
}

const char* planned_scenario(int levelNumber) {
    static const char* names[kLevelCount] = {
        "Level_12",    "Level_1",   "Refuel_Level",       "CarWash",   "Bus_Pasengers", "MultipleFuel",
        "WallTexture", "OilChange", "TrashCleaningLevel", "LightGone", "Level_13",      "Robbers_Levels"};
    return levelNumber >= 1 && levelNumber <= kLevelCount ? names[levelNumber - 1] : "";
}

void build_levels(GameplaySceneRefs& refs) {
    refs.levels.clear();
    for (int n = 1; n <= kLevelCount; ++n) {
        eng::GameObject& level = eng::create_object("Level" + std::to_string(n), refs.levels_root);
        level.set_active(false); // the game manager activates the current one
        refs.levels.push_back(&level);
    }
    for (const SceneExtra& extra : scene_extras())
        eng::guarded("gameplay scene extra", [&] { extra(refs); });
    for (int n = 1; n <= kLevelCount; ++n) {
        eng::GameObject& level = *refs.levels[static_cast<size_t>(n - 1)];
        if (const LevelBuilder* build = level_builder(n)) {
            eng::guarded("level builder", [&] { (*build)(level, refs); });
            continue;
        }
        auto& placeholder = level.add_component<PlaceholderLevel>();
        placeholder.levelNumber = n;
        placeholder.scenarioName = planned_scenario(n);
        placeholder.ok = refs.objective_ok;
    }
    for (auto& fn : refs.after_levels)
        eng::guarded("gameplay scene extra", [&] { fn(refs); });
}

} // namespace content
