/*
 * Holds the fixed list of levels and two lookups over it: one finds a row by level number, the
 * other gathers the shared scene parts that the rows ask for. Building the levels uses the
 * gathered list first and the rows after it, so a row's extras exist before its builder runs.
 */
#include "content/levels/level_table.h"

#include <algorithm>

#include "content/levels/level_builders.h"
#include "content/shop/shop.h"
#include "content/sidejobs/sidejob_kit.h"
#include "content/station/station.h"
#include "content/tanker/tanker_content.h"

namespace content {

// The table is built on the first call and shared by later ones, so references and row pointers
// stay valid. Rows must stay in number order without gaps, because level_row finds them by
// position.
const std::array<LevelRow, kLevelCount>& level_table() {
    // Station: forecourt, lanes 1 and 2, shop, player. Delivery: office,
    // market, storage, tanker and lane 3 (every pump lane is wired to it).
    static const std::array<LevelRow, kLevelCount> table = {{
        // number, scenario class, title, builder, scene extras, computer from the start
        {1, "Level_12", "Fuel delivery", build_level_1, {build_station, build_delivery}},
        {2, "Level_1", "First customers", build_level_2, {build_station}, true},
        {3, "Refuel_Level", "Restock the tank", build_level_3, {build_station, build_delivery}},
        {4, "CarWash", "Car wash", build_level_4, {build_station, build_sidejobs}, true},
        {5, "Bus_Pasengers", "Bus passengers", build_level_5, {build_station, build_shop}},
        {6, "MultipleFuel", "Rush hour", build_level_6, {build_station, build_delivery}, true},
        {7, "WallTexture", "Paint the wall", build_level_7, {build_station, build_shop}},
        {8, "OilChange", "Oil change", build_level_8, {build_station, build_delivery, build_shop}},
        {9, "TrashCleaningLevel", "Clean up", build_level_9, {build_station, build_sidejobs}},
        {10, "LightGone", "Power cut", build_level_10, {build_station, build_sidejobs}},
        {11, "Level_13", "Night shift", build_level_11, {build_station, build_shop, build_sidejobs}, true},
        {12, "Robbers_Levels", "Robbers", build_level_12, {build_station, build_sidejobs}},
    }};
    return table;
}

const LevelRow* level_row(int levelNumber) {
    if (levelNumber < 1 || levelNumber > kLevelCount) return nullptr;
    // Numbers start at 1 and indexes at 0: level 12 is at index 11.
    return &level_table()[static_cast<size_t>(levelNumber - 1)];
}

// The first mention decides the place: rows 1, 4 and 5 give station, delivery, side jobs, shop.
// Reordering rows or their extras can therefore change the build order.
std::vector<SceneExtraFn> scene_extras() {
    std::vector<SceneExtraFn> out;
    for (const LevelRow& row : level_table())
        for (SceneExtraFn extra : row.extras)
            if (std::find(out.begin(), out.end(), extra) == out.end()) out.push_back(extra);
    return out;
}

} // namespace content
