// Every test runs with the game's level rules installed, as the game itself
// does at start, so that a fixture that only sets the level being played sees
// that level's special cases.
#include <gtest/gtest.h>

#include "content/levels/level_table.h"

namespace {

class LevelRulesEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { content::install_level_rules(); }
};

[[maybe_unused]] ::testing::Environment* const kLevelRules =
    ::testing::AddGlobalTestEnvironment(new LevelRulesEnvironment);

} // namespace
