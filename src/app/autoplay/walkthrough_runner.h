// Plays a walkthrough: console commands, one a line, plus what a player
// decides from what is on screen, so that one walkthrough plays a level from
// any progress:
//   if EXPR / else / end   the lines between run only when EXPR (an `expect`
//                          expression) holds when `if` is reached; blocks nest
//   run NAME               plays the walkthrough NAME (a shared errand, such
//                          as buying fuel) in place
//   ${LEVEL}, ${PATH}      the level being played; the state value at PATH
//                          when the line runs (a number or a text)
#pragma once
#include <iosfwd>
#include <string>

#include "content/walkthroughs.h"

namespace app {

class Console;

// A walkthrough whose blocks do not pair up, or that runs a walkthrough that
// does not exist: the first such line ("line 12: else without if"), or "".
std::string walkthrough_structure_error(const content::Walkthrough& walk);

// Runs the walkthrough; false, with the failing file, line and reply on `out`,
// when a command fails or the game quits. `on_comment` receives each comment
// line that is reached (the autoplay's caption).
bool play_walkthrough(Console& console, const content::Walkthrough& walk, int level, std::ostream& out,
                      void (*on_comment)(const std::string& line, bool continues) = nullptr);

} // namespace app
