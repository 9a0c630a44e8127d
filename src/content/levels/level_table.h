// The one table of the game's twelve levels: for each level number its
// rules (the scenario class it plays, its reward, what shared equipment does
// differently in it), a short title for the level buttons, the builder of its
// level object, and the scene extras (station parts) it needs.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "content/levels/levels.h"
#include "game/gameplay/level_rules.h"

namespace content {

// A scene extra builds shared parts of the gameplay scene (the station, the
// office and tanker, ...) before any level builder runs. Each extra listed by
// some row is built once, in the order the table first names it.
using SceneExtraFn = void (*)(GameplaySceneRefs& refs);
using LevelBuilderFn = void (*)(eng::GameObject& levelObject, GameplaySceneRefs& refs);

struct LevelRow {
    game::LevelRules rules;           // number, scenario class, reward, special cases
    const char* title = "";           // player-facing, for the level buttons
    LevelBuilderFn build = nullptr;   // builds the level object and its scenario
    std::vector<SceneExtraFn> extras; // what the level needs built in the scene
    // The office computer is on from the level's start, so that a storage run
    // low by earlier levels can be refilled before the cars are served (levels
    // that switch the computer on at a stage of their own leave this off).
    bool computer_from_start = false;
};

const std::array<LevelRow, kLevelCount>& level_table();
// The row of a level number, or nullptr outside 1..12.
const LevelRow* level_row(int levelNumber);
// The class name of the row's scenario ("Level_12").
std::string scenario_name(const LevelRow& row);
// Hands every row's rules to the game (game::install_level_rules).
void install_level_rules();
// Every extra some row needs, once each, in table order.
std::vector<SceneExtraFn> scene_extras();

} // namespace content
