// The autoplay on a player's existing progress: a stock too low for the cars,
// a storage too full for a deal, a stock at which a level skips its loss, a
// locked first level; and the walkthroughs' own blocks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "../game/core_test_support.h"
#include "app/autoplay/walkthrough_runner.h"
#include "app/console.h"
#include "content/walkthroughs.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the real game binary through the shell in a temporary folder of its own. The data folder
// outlives each game() call, so a later run in the same test starts from what the earlier one
// saved.
class AutoplayOnProgress : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's in place, so the string must be mutable and
        // root_ is taken from it afterwards.
        std::string tmpl = (fs::temp_directory_path() / "roadside-autoplay-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        root_ = tmpl;
    }
    void TearDown() override { fs::remove_all(root_); }

    // Runs the game with ARGS on the data folder; its exit status, its output in out_.
    int game(const std::string& args) {
        // Paths are wrapped in single quotes here, but args goes in as it is: callers quote their
        // own paths. Standard error is redirected after standard output so that both land in the
        // one file, which each run overwrites.
        std::string cmd = std::string("'") + ROADSIDE_BINARY + "' --headless --data-dir '" +
                          (root_ / "data").string() + "' " + args + " > '" + (root_ / "out").string() +
                          "' 2>&1";
        int st = std::system(cmd.c_str());
        out_ = slurp(root_ / "out");
        // A shell that did not exit normally gives -1, which no test can mistake for success.
        return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    // A player who has seen the tutorial and opened every level, with this stock and cash.
    void progress(double gas, int cash) {
        // The unnamed stream closes at the end of this statement, so the script is complete on
        // disk before the game reads it.
        std::ofstream(root_ / "set.txt") << "setpref TutorialCompleted int 1\n"
                                            "setpref TotalLevelsUnlocked int 12\n"
                                            "setpref gas float "
                                         << gas << "\nsetpref cash int " << cash << "\nquit\n";
        // A failed ASSERT leaves only this helper: the test is marked failed, yet its caller
        // carries on.
        ASSERT_EQ(game("--script '" + (root_ / "set.txt").string() + "'"), 0) << out_;
    }

    fs::path root_;
    // Output of the latest run. Tests stream it after the check that calls game(), so a failure
    // message shows that run's text and not the one before.
    std::string out_;
};

// One starting stock for one level; cash is the same 5000 in each case.
struct Situation {
    int level;
    double gas;
    const char* what;
};

TEST_F(AutoplayOnProgress, EachLevelPlaysFromTheStockAPlayerHas) {
    const Situation cases[] = {
        {1, 45, "at 70 litres or less level 1 takes nothing away"},
        {3, 60, "nor does level 3"},
        {3, 200, "a storage too full for the 100-litre deal takes the 50-litre one"},
        {2, 5, "a car the stock cannot serve: fuel bought at the computer first"},
        {4, 5, "the washed car the same"},
        {6, 20, "the timed level buys fuel and still beats the clock"},
        {11, 5, "the night shift's car the same"},
        {8, 5, "level 8 sells no fuel: its opening tops the storage up"},
    };
    for (const Situation& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops what the previous case saved, so each level meets exactly the stock listed for it.
        // The script and output files sit beside the data folder and are simply rewritten.
        fs::remove_all(root_ / "data");
        progress(c.gas, 5000);
        // A range with equal ends, such as "3-3", plays a single level, and the game then reports
        // "levels 3 to 3 completed".
        const std::string range = std::to_string(c.level) + "-" + std::to_string(c.level);
        EXPECT_EQ(game("--autoplay --levels " + range), 0) << out_;
        EXPECT_NE(
            out_.find("levels " + std::to_string(c.level) + " to " + std::to_string(c.level) + " completed"),
            std::string::npos)
            << out_;
    }
}

// The folder is not cleared between ranges: "3-3" runs on what the whole run and "1-2" left
// behind, and "6-8" on all of that.
TEST_F(AutoplayOnProgress, LevelsContinueOnTheFolderAWholeRunLeft) {
    ASSERT_EQ(game("--autoplay"), 0) << out_;
    for (const char* range : {"1-2", "3-3", "6-8"}) {
        SCOPED_TRACE(range);
        EXPECT_EQ(game(std::string("--autoplay --levels ") + range), 0) << out_;
    }
}

// No progress() call here: the folder starts empty, so the tutorial and level 1 come first. The
// second run depends on the first, which leaves levels 1 to 4 open; reaching 6 therefore means
// playing 4 and 5. The closing message counts from the first level played, not from the one asked
// for.
TEST_F(AutoplayOnProgress, ALockedFirstLevelIsReachedByPlayingTheOpenOnes) {
    EXPECT_EQ(game("--autoplay --levels 3-3"), 0) << out_;
    EXPECT_NE(out_.find("the tutorial comes first and leads into level 1: playing levels 1 to 2 first"),
              std::string::npos)
        << out_;
    EXPECT_NE(out_.find("levels 1 to 3 completed"), std::string::npos) << out_;
    EXPECT_EQ(game("--autoplay --levels 6-6"), 0) << out_;
    EXPECT_NE(out_.find("level 6 is locked (levels 1 to 4 are open): playing levels 4 to 5 first"),
              std::string::npos)
        << out_;
    EXPECT_NE(out_.find("levels 4 to 6 completed"), std::string::npos) << out_;
}

// An empty string means the structure is sound; the walkthrough's name tells which one failed.
TEST(WalkthroughBlocks, EveryWalkthroughPairsItsBlocksAndRunsOnlyWalkthroughsThatExist) {
    for (const content::Walkthrough& w : content::walkthroughs())
        EXPECT_EQ(app::walkthrough_structure_error(w), "") << w.name;
}

// Lines count from 1. An `if` left open is reported at its own line, not at the end of the text,
// while a second `else` is reported where it stands. In the last case the `else` follows the inner
// `end` and so belongs to the outer `if`, and the commented `# end` closes nothing. Only structure
// is checked, so `a` will do as a condition.
TEST(WalkthroughBlocks, AMisplacedBlockLineIsNamed) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"frames 1\nend\n", "line 2: end without if"},
        {"else\n", "line 1: else without if"},
        {"if scene == 3\nframes 1\n", "line 1: if without end"},
        {"if\nend\n", "line 1: if without a condition"},
        {"if scene == 3\nelse\nelse\nend\n", "line 3: a second else"},
        {"if scene == 3\nend now\n", "line 2: end takes nothing after it"},
        {"run no_such_errand\n", "line 1: there is no walkthrough 'no_such_errand'"},
        {"if a\nif b\nend\nelse\nend\n# end\n", ""},
    };
    for (const auto& c : cases) {
        content::Walkthrough w{"test", c.text};
        EXPECT_EQ(app::walkthrough_structure_error(w), c.error) << c.text;
    }
}

} // namespace

namespace {
// The walkthrough lines that decide: branches taken by the state when `if` is reached, nested
// blocks, errands run in place and state values put into lines; a failing line is named.
class WalkthroughRun : public game_test::Fresh {
  protected:
    void SetUp() override {
        Fresh::SetUp();
        app::register_verbs();
    }
    // Plays the text as level 7 under the name "test", which messages show as "test.txt". The
    // output is handed over on failure too, since that is where the reason stands.
    bool play(const char* text, std::string* said = nullptr) {
        std::ostringstream out;
        bool ok = app::play_walkthrough(console, content::Walkthrough{"test", text}, 7, out);
        if (said) *said = out.str();
        return ok;
    }
    // Reads the counter through the same console that plays the walkthrough, so it sees the frames
    // those lines ran.
    int frame() { return console.execute("state frame")["value"].get<int>(); }
    app::Console console;
};

TEST_F(WalkthroughRun, BranchesFollowTheStateAndValuesFillTheLines) {
    // Starting at frame 0, the outer branch runs 2 frames and the nested one 1 more, giving 3. The
    // outer `else` stays skipped although frame is no longer 0 by then, and the second `if frame
    // == 0` is false. The expectation compares 3 with 3, then ${LEVEL} adds 7 frames, making 10. A
    // wrongly taken branch would add at least 100.
    EXPECT_TRUE(play("if frame == 0\n"
                     "frames 2\n"
                     "if frame == 2\n"
                     "frames 1\n"
                     "else\n"
                     "frames 100\n"
                     "end\n"
                     "else\n"
                     "frames 200\n"
                     "end\n"
                     "if frame == 0\n"
                     "frames 300\n"
                     "end\n"
                     "# the frame count ${no.such.field} in a comment is left alone\n"
                     "expect frame == ${frame}\n"
                     "frames ${LEVEL}\n"));
    EXPECT_EQ(frame(), 10);
    // An errand is played in place: the menu's way into level 7 waits for the menu first.
    std::string said;
    // The failing line is named by the errand's own file, not by the "test.txt" that called it.
    EXPECT_FALSE(play("run menu_to_level\n", &said));
    EXPECT_NE(said.find("menu_to_level.txt line"), std::string::npos) << said;
}

TEST_F(WalkthroughRun, AFailingLineIsNamedWithItsReason) {
    const struct {
        const char* text;
        const char* said;
    } cases[] = {
        {"frames 1\nframes ${no.such.field}\n",
         "test.txt line 2: frames ${no.such.field}\n  ${no.such.field}: "},
        {"if frame ==\nend\n", "test.txt line 1: if frame =="},
        {"if frame >= 0\nexpect frame == -5\nend\n", "test.txt line 2: expect frame == -5"},
        {"frames 1\nend\n", "test.txt line 2: end\n  end without if"},
        {"if frame > 0\n", "if without end"},
    };
    for (const auto& c : cases) {
        std::string said;
        EXPECT_FALSE(play(c.text, &said)) << c.text;
        // Matches a part of the output only: the first case stops after the field's name and
        // colon, leaving the wording of the reason open.
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
}
} // namespace
