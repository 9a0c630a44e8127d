// Scene 2, the first play: a small station with one pump lane and one car,
// and the guided tutorial of one refuelling. It runs once per installation;
// completing it stores the tutorial flag and loads the gameplay scene.
#pragma once
#include <string>
#include <vector>

#include "engine/scene.h"

namespace content::frontend {

// The tutorial's instruction texts, one per step.
const std::vector<std::string>& tutorial_texts();

void build_first_play_scene(eng::Scene& scene);

} // namespace content::frontend
