// How the gameplay scene gets its levels.
//
// The gameplay scene holds twelve level objects (element N-1 of the game
// manager's `levels` is level N). While it is built it first runs every
// scene extra the level table names (the station, the player, cars: anything
// levels may refer to), then, for each level number, the table's builder. The
// table is content/levels/level_table.cpp: a new level adds its row there.
#pragma once
#include "content/gameplay_scene_refs.h"

namespace content {

inline constexpr int kLevelCount = 12;

// Builds the level objects under refs.levels_root and fills refs.levels.
void build_levels(GameplaySceneRefs& refs);

} // namespace content
