// The walkthroughs: one console script per level (src/content/walkthroughs/
// level_NN_<subject>.txt) that plays it as a player would, plus the first
// launch (menu and tutorial) and the way back into a level from the menu.
// They are built into the game; the autoplay runs them and they read as a
// guide to each level.
#pragma once
#include <string_view>
#include <vector>

namespace content {

struct Walkthrough {
    std::string_view name; // the file name without ".txt"
    std::string_view text;
};

const std::vector<Walkthrough>& walkthroughs();
// The walkthrough of level n ("level_NN_..."), or nullptr.
const Walkthrough* level_walkthrough(int levelNumber);
// A walkthrough by its file name ("first_launch"), or nullptr.
const Walkthrough* walkthrough(std::string_view name);

} // namespace content
