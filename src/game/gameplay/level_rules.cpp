/*
 * Keeps the installed level records in one table and answers lookups by level number, either a
 * given one or the one in the player's progress.
 */
#include "game/gameplay/level_rules.h"

#include "game/core/player_progress_manager.h"

namespace game {
namespace {

std::vector<LevelRules>& table() {
    // Built on first use, so it exists however early a caller asks.
    static std::vector<LevelRules> levels;
    return levels;
}

} // namespace

void install_level_rules(std::vector<LevelRules> levels) {
    table() = std::move(levels);
}

int level_count() {
    return static_cast<int>(table().size());
}

const LevelRules& level_rules(int number) {
    static const LevelRules none;
    if (number < 1 || number > level_count()) return none;
    // The reference points into the table, so it must not be kept across another
    // install_level_rules.
    return table()[static_cast<size_t>(number - 1)];
}

int playing_level() {
    PlayerProgressManager* p = PlayerProgressManager::Instance.get();
    return p ? p->PlayerProgress : 0;
}

const LevelRules& playing_level_rules() {
    return level_rules(playing_level());
}

} // namespace game
