/*
 * Holds the level data as one constant table and derives from it what the rest of the program asks
 * for: a single row, a scenario's class name, the rules alone, or the merged list of scene
 * builders. The other functions read the table through level_table(), so a change to a row reaches
 * all of them. Rows are found by position as well as by their own number, so the two have to
 * agree.
 */
#include "content/levels/level_table.h"

#include <algorithm>

#include "content/levels/level_builders.h"
#include "content/shop/shop.h"
#include "content/sidejobs/sidejob_kit.h"
#include "content/station/station.h"
#include "content/tanker/tanker_content.h"
#include "engine/world.h"
#include "game/levels/level_01_fuel_purchase.h"
#include "game/levels/level_02_first_refuelling.h"
#include "game/levels/level_03_restocking.h"
#include "game/levels/level_04_car_wash.h"
#include "game/levels/level_05_bus_passengers.h"
#include "game/levels/level_06_timed_refuelling.h"
#include "game/levels/level_07_wall_painting.h"
#include "game/levels/level_08_oil_change.h"
#include "game/levels/level_09_litter.h"
#include "game/levels/level_10_power_cut.h"
#include "game/levels/level_11_night_shift.h"
#include "game/levels/level_12_robbers.h"

namespace content {

// The table is a function-local static: it is built on the first call, and later calls return the
// same object, so pointers to its rows stay valid. Row i must carry number i + 1, because
// level_row() goes by position while build_levels() goes by rules.number. A scenario class's
// number is not the level's: level 1 plays Level_12 and level 2 plays Level_1. The trailing true
// in some rows sets computer_from_start. Designated initializers must follow the order in which
// LevelRules declares its fields.
const std::array<LevelRow, kLevelCount>& level_table() {
    using game::LevelRules;
    // Station: forecourt, lanes 1 and 2, shop, player. Delivery: office,
    // market, storage, tanker and lane 3 (every pump lane is wired to it).
    static const std::array<LevelRow, kLevelCount> table = {{
        {LevelRules{.number = 1,
                    .scenario = &typeid(game::Level_12),
                    .reward = 100,
                    .filling_panel_during_delivery = false,
                    .delivery_in_stages = true,
                    .computer_guides = true,
                    .market_tab = 1},
         "Fuel delivery",
         build_level_1,
         {build_station, build_delivery}},
        {LevelRules{.number = 2,
                    .scenario = &typeid(game::Level_1),
                    .reward = 150,
                    .rate_us = true,
                    .market_tab = 1},
         "First customers",
         build_level_2,
         {build_station},
         true},
        {LevelRules{.number = 3,
                    .scenario = &typeid(game::Refuel_Level),
                    .reward = 200,
                    .filling_panel_during_delivery = false,
                    .computer_guides = true,
                    .market_tab = 1},
         "Restock the tank",
         build_level_3,
         {build_station, build_delivery}},
        {LevelRules{.number = 4, .scenario = &typeid(game::CarWash), .reward = 250, .market_tab = 1},
         "Car wash",
         build_level_4,
         {build_station, build_sidejobs},
         true},
        {LevelRules{.number = 5,
                    .scenario = &typeid(game::Bus_Pasengers),
                    .reward = 300,
                    .customers_from_vehicle = true},
         "Bus passengers",
         build_level_5,
         {build_station, build_shop}},
        {LevelRules{.number = 6,
                    .scenario = &typeid(game::MultipleFuel),
                    .reward = 350,
                    .rate_us = true,
                    .market_tab = 1},
         "Rush hour",
         build_level_6,
         {build_station, build_delivery},
         true},
        {LevelRules{.number = 7, .scenario = &typeid(game::WallTexture), .reward = 400},
         "Paint the wall",
         build_level_7,
         {build_station, build_shop}},
        {LevelRules{.number = 8,
                    .scenario = &typeid(game::OilChange),
                    .reward = 450,
                    .flowing_fuel_counts_as_refuelling = true,
                    .computer_guides = true},
         "Oil change",
         build_level_8,
         {build_station, build_delivery, build_shop}},
        {LevelRules{.number = 9,
                    .scenario = &typeid(game::TrashCleaningLevel),
                    .reward = 500,
                    .rate_us = true,
                    // The last piece is the whole scene: the result follows it closely.
                    .completion_pause = 0.7f},
         "Clean up",
         build_level_9,
         {build_station, build_sidejobs}},
        {LevelRules{.number = 10, .scenario = &typeid(game::LightGone), .reward = 600},
         "Power cut",
         build_level_10,
         {build_station, build_sidejobs}},
        {LevelRules{
             .number = 11, .scenario = &typeid(game::Level_13), .reward = 700, .sale_badge_shows_pay = false},
         "Night shift",
         build_level_11,
         {build_station, build_shop, build_sidejobs},
         true},
        {LevelRules{.number = 12, .scenario = &typeid(game::Robbers_Levels), .reward = 800},
         "Robbers",
         build_level_12,
         {build_station, build_sidejobs}},
    }};
    return table;
}

const LevelRow* level_row(int levelNumber) {
    // Level numbers count from 1 and the array from 0: 1 gives index 0, 12 gives index 11, while 0
    // and 13 give nullptr. The check comes first because operator[] does not test its index.
    if (levelNumber < 1 || levelNumber > kLevelCount) return nullptr;
    return &level_table()[static_cast<size_t>(levelNumber - 1)];
}

// Takes the name from the row's type_info, so renaming a scenario class changes the result too. A
// row with no scenario gives an empty string.
std::string scenario_name(const LevelRow& row) {
    if (!row.rules.scenario) return "";
    std::string n = eng::demangle(row.rules.scenario->name());
    // Cuts after the last "::" to drop the namespace: in "game::Level_12" it is found at 4, so the
    // name starts at 6. A name without "::" is returned whole.
    size_t cut = n.rfind("::");
    return cut == std::string::npos ? n : n.substr(cut + 2);
}

void install_level_rules() {
    std::vector<game::LevelRules> rules;
    // The table is const, so the rules are copied; only this temporary vector is moved from below.
    for (const LevelRow& row : level_table())
        rules.push_back(row.rules);
    game::install_level_rules(std::move(rules));
}

// Compares function pointers with a linear search and keeps the first occurrence, so row order
// decides build order. Here level 1 gives build_station and build_delivery, level 4 adds
// build_sidejobs and level 5 adds build_shop. Reordering rows or their extras can therefore change
// which shared part is built first.
std::vector<SceneExtraFn> scene_extras() {
    std::vector<SceneExtraFn> out;
    for (const LevelRow& row : level_table())
        for (SceneExtraFn extra : row.extras)
            if (std::find(out.begin(), out.end(), extra) == out.end()) out.push_back(extra);
    return out;
}

} // namespace content
