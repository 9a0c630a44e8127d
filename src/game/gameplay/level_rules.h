// What sets one level apart in the shared equipment, HUD and characters: one
// record per level, filled from the level table when the game starts
// (content/levels/level_table.cpp). Equipment asks the record of the level
// being played instead of testing level numbers.
#pragma once
#include <typeinfo>
#include <vector>

namespace game {

struct LevelRules {
    int number = 0;                           // 1-based; 0 for "no level" (story mode, the tutorial)
    const std::type_info* scenario = nullptr; // the scenario class the level object carries
    int reward = 0;                           // cash paid when the level is completed
    bool rate_us = false;                     // the rate-us popup opens after completion
    // The earned-cash badge of a fuel sale shows the pay (off: it reads zero
    // while the cash still rises).
    bool sale_badge_shows_pay = true;
    // The storage-filling panel is shown while a tanker delivery fills the storage.
    bool filling_panel_during_delivery = true;
    // A bought fuel deal opens the level's own delivery stages instead of
    // sending the tanker at once, and the delivery leaves the tanker parked.
    bool delivery_in_stages = false;
    // Customers come out of a vehicle and their requests are read from it.
    bool customers_from_vehicle = false;
    // Fuel flowing into a car counts as the level's refuelling step.
    bool flowing_fuel_counts_as_refuelling = false;
    // Using the office's drawers, key and cupboard counts as steps of the
    // level's objective (the office stands in every level).
    bool office_use_counts_as_step = false;
    // Using the office computer (whose mission entry 8 is set) plays the
    // level's next guidance animation (UiAnims); a level without guidance on
    // the market is not asked.
    bool computer_guides = false;
    // The market tab the office computer opens on: the one the level's market
    // step uses (0 the goods, 1 the fuel deals).
    int market_tab = 0;
    // Seconds from the report that completes the level (after the controls
    // go) to the result panel: time for the last scene to be seen.
    float completion_pause = 3.f;
};

// Installs every level's rules (element N-1 is level N); called once at start.
void install_level_rules(std::vector<LevelRules> levels);
// How many levels there are (0 before install_level_rules).
int level_count();
// The rules of level `number`; a number outside the table gets the default
// rules (no special case, no reward).
const LevelRules& level_rules(int number);
// The number of the level being played (PlayerProgress), 0 when none is.
int playing_level();
// The rules of the level being played.
const LevelRules& playing_level_rules();

} // namespace game
