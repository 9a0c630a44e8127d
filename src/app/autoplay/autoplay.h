// The autoplay: the game plays itself from the splash through the menu (and
// the tutorial on a first launch) and then level after level, running each
// level's walkthrough (content/walkthroughs.h) through the console — the
// same taps, walks, aims and holds a player makes — and checking its ledger
// against the store at the end of every level.
#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

class Console;

struct AutoplayOptions {
    int first = 1; // --levels A-B
    int last = 12;
};

struct LevelRun {
    int level = 0;
    std::string scenario;
    double game_seconds = 0.0;
    long long cash_before = 0, cash_after = 0;
    double gas_before = 0.0, gas_after = 0.0;
};

// What the autoplay is doing now, for a caption in the window: the level
// and the walkthrough's latest comment.
const std::string& autoplay_caption();

// Parses "A-B" or "A" (1..12, A <= B); false with a message otherwise.
bool parse_level_range(const std::string& text, AutoplayOptions& out, std::string& error);

// docs/levels.md: for every level of the table, the opening comment of its
// walkthrough (what the level asks, how it is won, how it can be failed).
std::string level_guide();

// Plays the levels; writes one line per level to `out` and a last summary
// line. Returns 0 when every level was completed and the ledger matched the
// store, 1 otherwise (with the failing walkthrough line on `out`).
int run_autoplay(Console& console, const AutoplayOptions& options, std::ostream& out,
                 std::vector<LevelRun>* runs = nullptr);

} // namespace app
