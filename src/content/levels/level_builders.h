// The builders of the twelve levels, one file each
// (content/levels/level_NN_<subject>.cpp). The level table
// (content/levels/level_table.cpp) says which builder plays which level.
#pragma once

#include "content/levels/levels.h"

namespace content {

void build_level_1(eng::GameObject& level, GameplaySceneRefs& refs);  // fuel purchase and tanker
void build_level_2(eng::GameObject& level, GameplaySceneRefs& refs);  // first refuelling
void build_level_3(eng::GameObject& level, GameplaySceneRefs& refs);  // restocking
void build_level_4(eng::GameObject& level, GameplaySceneRefs& refs);  // car wash
void build_level_5(eng::GameObject& level, GameplaySceneRefs& refs);  // bus passengers
void build_level_6(eng::GameObject& level, GameplaySceneRefs& refs);  // timed refuelling
void build_level_7(eng::GameObject& level, GameplaySceneRefs& refs);  // wall painting
void build_level_8(eng::GameObject& level, GameplaySceneRefs& refs);  // oil change
void build_level_9(eng::GameObject& level, GameplaySceneRefs& refs);  // litter
void build_level_10(eng::GameObject& level, GameplaySceneRefs& refs); // power cut
void build_level_11(eng::GameObject& level, GameplaySceneRefs& refs); // night shift
void build_level_12(eng::GameObject& level, GameplaySceneRefs& refs); // robbers

} // namespace content
