// The game manager: which level object starts (and when), the tutorial and
// test switches, StoryMode, a damaged level number, the cash operations, and
// mission flags.
#include <climits>

#include "core_test_support.h"
#include "engine/ui/text.h"
#include "game/core/inventory_system.h"
#include "game/core/player_progress_manager.h"
#include "game/core/save_manager.h"
#include "game/gameplay/mission_define.h"
#include "game/gameplay/time_script.h"

namespace {
using namespace game_test;
using game::GameManager;

// Starts the game manager in a purpose-built scene and checks which level object it activates,
// what it stores and what it logs. A test first writes the preferences, then calls build(), which
// registers and loads the scene and fills the fixture's pointers, and then advances time past the
// delayed level start. Options choose the mode or leave pieces out. Results are read back from the
// level objects, the progress and cash stores, the HUD label and the log, which must agree with
// each other. The last test runs without that scene.
struct Scenario : eng::Component, game::ILevels {
    int updates = 0, anims = 0;
    void UpdateData() override { ++updates; }
    void ActiveMainCamera(bool) override {}
    void UiAnims() override { ++anims; }
    void OnBeginDrag() override {}
    void OnDragEnd() override {}
};

// A small gameplay scene: progress store, HUD with one cash label, game manager, levels.
class GameManagerStart : public Fresh {
  protected:
    // The defaults describe a complete scene in LevelsMode with twelve levels and no tutorial
    // object, so a test names only what differs.
    struct Options {
        int levels = 12;
        bool tutorial = false;
        bool test_level = false;
        int test_index = 0;
        game::modesUpdate mode = game::modesUpdate::LevelsMode;
        // Pieces a damaged or incomplete scene may lack.
        bool data_manager = true, hud = true, scenarios = true;
    };
    // The scene function keeps its own copy of the options and sets gm, ui and cash_label while
    // the scene loads; they are usable as soon as build() returns and belong to the current world.
    void build(Options o) {
        w().register_scene(3, "gameplay", [this, o](eng::Scene& s) {
            if (o.data_manager) s.create("DataManager").add_component<game::DataManager>();
            s.create("PlayerProgressManager").add_component<game::PlayerProgressManager>();
            eng::GameObject& hud = s.create("HUD");
            ui = &hud.add_component<game::UIBinding>();
            cash_label = &eng::create_object("cash", &hud).add_component<eng::ui::Text>();
            ui->currencyTexts.push_back(cash_label);
            ui->controls = &eng::create_object("controls", &hud);
            gm = &s.create("GameManager").add_component<GameManager>();
            // Without the HUD option only this reference stays empty. The HUD object itself still
            // exists, so ui and cash_label remain valid for the tests.
            if (o.hud) gm->userInterface = ui;
            gm->modesUpdates = o.mode;
            gm->testLevel = o.test_level;
            gm->testLevelNum = o.test_index;
            for (int i = 0; i < o.levels; ++i) {
                eng::GameObject& level = s.create("Level" + std::to_string(i + 1));
                if (o.scenarios) level.add_component<Scenario>();
                // Levels start inactive, so an active one later shows that the manager switched it
                // on.
                level.set_active(false);
                gm->levels.emplace_back(&level);
            }
            if (o.tutorial) {
                eng::GameObject& t = s.create("Tutorial");
                t.set_active(false);
                gm->tutorialManager = &t;
            }
        });
        w().load_scene(3);
    }
    // Gives level numbers counted from 1, like the stored level and PlayerProgress, whereas
    // testLevelNum and gm->levels count from 0.
    std::vector<int> active_levels() const {
        std::vector<int> out;
        for (size_t i = 0; i < gm->levels.size(); ++i)
            if (gm->levels[i]->active_self()) out.push_back(static_cast<int>(i) + 1);
        return out;
    }
    int progress() const { return game::PlayerProgressManager::Instance->PlayerProgress; }

    GameManager* gm = nullptr;
    game::UIBinding* ui = nullptr;
    eng::ui::Text* cash_label = nullptr;
};

// The second step ends 0.09 s after the first frame, just short of the delay, and the third brings
// it to 0.11 s. Until then currentLevel is empty too.
TEST_F(GameManagerStart, FreshInstallStartsLevelOneAfterATenthOfASecond) {
    build({});
    w().step(0.05f); // the first frame: levelStart is due 0.1 s later
    w().step(0.09f);
    EXPECT_TRUE(active_levels().empty());
    EXPECT_FALSE(gm->currentLevel);
    w().step(0.02f);
    EXPECT_EQ(active_levels(), std::vector<int>{1});
    EXPECT_EQ(progress(), 1);
    EXPECT_EQ(gm->currentLevel.get(), gm->levels[0]->get_component<Scenario>());
    EXPECT_TRUE(logged("DataManager.dataManager.GetLevelNum()  1"));
    EXPECT_EQ(cash_label->text, "100");
    EXPECT_FLOAT_EQ(eng::time().time_scale, 1.f);
}

TEST_F(GameManagerStart, StoredLevelActivatesItsObjectAndDeactivatesTheOthers) {
    prefs().set_int(game::DataManager::kLevelKey, 7);
    build({});
    // Set after loading but before the first frame, so the start itself has to switch this level
    // off again.
    gm->levels[2]->set_active(true); // authored active: switched off at the start
    w().run_for(0.2);
    EXPECT_EQ(active_levels(), std::vector<int>{7});
    EXPECT_EQ(progress(), 7);
}

// The wait is five times the usual start delay, so a level that merely started late would show up
// here.
TEST_F(GameManagerStart, TutorialRunsInsteadOfALevelWhileItsFlagIsNotSet) {
    build({.tutorial = true});
    w().run_for(0.5);
    EXPECT_TRUE(gm->tutorialManager->active_self());
    EXPECT_TRUE(active_levels().empty());
    EXPECT_FALSE(gm->currentLevel);
}

TEST_F(GameManagerStart, TutorialObjectIsIgnoredOnceTheTutorialWasCompleted) {
    prefs().set_int(game::DataManager::kTutorialKey, 1);
    build({.tutorial = true});
    w().run_for(0.2);
    EXPECT_FALSE(gm->tutorialManager->active_self());
    EXPECT_EQ(active_levels(), std::vector<int>{1});
}

// Index 4 means the fifth level. Both steps together last 0.02 s, so the test start does not wait
// the 0.1 s of a normal one, and it also wins over a tutorial that has not been completed.
TEST_F(GameManagerStart, TestSwitchStartsItsElementOnTheFirstFrameAndLeavesProgressAlone) {
    prefs().set_int(game::DataManager::kLevelKey, 3);
    build({.tutorial = true, .test_level = true, .test_index = 4});
    w().step(0.01f);
    w().step(0.01f); // PlayerProgressManager's first frame loads 3; the test start leaves it
    EXPECT_EQ(active_levels(), std::vector<int>{5});
    EXPECT_EQ(progress(), 3);
    EXPECT_FALSE(gm->tutorialManager->active_self());
}

TEST_F(GameManagerStart, StoryModeStartsNoLevel) {
    build({.mode = game::modesUpdate::StoryMode});
    w().run_for(0.5);
    EXPECT_TRUE(active_levels().empty());
    EXPECT_FALSE(gm->currentLevel);
    EXPECT_EQ(cash_label->text, "100"); // the cash shows in every mode
}

// With twelve levels, 0 and -3 become 1 while 13 and INT_MAX become 12. The corrected number is
// also written back to the preferences, so the next run would read a valid one.
TEST_F(GameManagerStart, LevelNumberOutsideTheLevelsIsClampedWithAnErrorAndRepaired) {
    struct Case {
        int stored, played;
    } cases[] = {{0, 1}, {-3, 1}, {13, 12}, {INT_MAX, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The old world is destroyed before the new one is constructed, so the two never exist
        // side by side.
        world.reset(); // a new run
        world = std::make_unique<eng::World>();
        prefs().set_int(game::DataManager::kLevelKey, c.stored);
        // Only entries after this mark count; the error logged by an earlier case cannot satisfy a
        // later one.
        uint64_t mark = eng::log::last_seq();
        build({});
        w().run_for(0.2);
        EXPECT_EQ(active_levels(), std::vector<int>{c.played});
        EXPECT_EQ(progress(), c.played);
        EXPECT_EQ(prefs().get_int(game::DataManager::kLevelKey), c.played);
        EXPECT_TRUE(eng::log::contains_since(mark, "outside 1..12"));
    }
}

// Index 9 of three levels gives the last one, Level3; wrapping round would have given index 0 and
// Level1.
TEST_F(GameManagerStart, TestIndexOutsideTheLevelsIsClamped) {
    build({.levels = 3, .test_level = true, .test_index = 9});
    w().run_for(0.1);
    EXPECT_EQ(active_levels(), std::vector<int>{3});
    EXPECT_TRUE(logged_error("testLevelNum 9"));
}

// Both amounts of AddCash are summed before the limit applies: 10 + INT_MAX - 20 gives INT_MAX -
// 10, whereas limiting after the first amount would give INT_MAX - 20. Near the top, 2147483000
// has room for 647, so adding 700 stops at INT_MAX.
TEST_F(GameManagerStart, CashOperationsChangeTheBalanceAndTheLabels) {
    // AddRewardedCash adds its amount twice, so 50 takes 100 to 200. RemoveCash may leave a debt:
    // 150 out of 100 gives -50.
    struct Case {
        const char* what;
        std::function<void(GameManager&)> op;
        int start, after;
    } cases[] = {
        {"AddCash(10, 2)", [](GameManager& g) { g.AddCash(10, 2); }, 100, 112},
        {"AddCash(-20, 0)", [](GameManager& g) { g.AddCash(-20, 0); }, 100, 80},
        {"AddRewardedCash(50)", [](GameManager& g) { g.AddRewardedCash(50); }, 100, 200},
        {"RemoveCash(150)", [](GameManager& g) { g.RemoveCash(150); }, 100, -50},
        // At the 32-bit limits the balance stays at the limit instead of wrapping round.
        {"AddCash past the top", [](GameManager& g) { g.AddCash(700, 0); }, 2147483000, INT_MAX},
        {"AddCash with a tip past the top", [](GameManager& g) { g.AddCash(INT_MAX, 2); }, 0, INT_MAX},
        {"AddCash up to the top and a charge", [](GameManager& g) { g.AddCash(INT_MAX, -20); }, 10,
         INT_MAX - 10},
        {"AddRewardedCash past the top", [](GameManager& g) { g.AddRewardedCash(INT_MAX); }, 100, INT_MAX},
        {"RemoveCash past the bottom", [](GameManager& g) { g.RemoveCash(1); }, INT_MIN, INT_MIN},
    };
    build({});
    w().run_for(0.2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one scene, so each sets its own starting balance instead of inheriting
        // the result before it.
        game::DataManager::dataManager->SetCash(c.start);
        c.op(*gm);
        EXPECT_EQ(game::DataManager::dataManager->GetCash(), c.after);
        EXPECT_EQ(prefs().get_int("cash"), c.after); // one balance for every screen
        EXPECT_EQ(cash_label->text, std::to_string(c.after));
    }
}

// The player's music setting survives a level: after one play the menu's
// slider reads what they chose, not the gameplay music's own loudness.
TEST_F(GameManagerStart, SceneStartKeepsThePlayersMusicLevel) {
    // Stored before the scene loads, so that a start writing its own loudness under this key would
    // overwrite it and be noticed.
    prefs().set_float("MusicLevel", 0.6f);
    build({});
    w().run_frames(1);
    EXPECT_FLOAT_EQ(prefs().get_float("MusicLevel"), 0.6f);
}

TEST_F(GameManagerStart, UpdateAnimsAsksTheCurrentLevel) {
    build({});
    // UpdateAnims goes to currentLevel, which is empty until the delayed start has run.
    w().run_for(0.2);
    gm->UpdateAnims();
    EXPECT_EQ(gm->levels[0]->get_component<Scenario>()->anims, 1);
    gm->SetControlsActive(false);
    EXPECT_FALSE(ui->controls->active_self());
}

// The mission reads testLevelNum as an index into its flags even though the test switch is off. At
// index 2, {false, false, true} completes, {true, true, false} does not, and {true} has no such
// element and counts as not completed.
TEST_F(GameManagerStart, MissionFlagAtTheTestIndexCompletesTheLevelWhenActivated) {
    build({.test_index = 2});
    w().run_for(0.2);
    struct Case {
        std::vector<bool> flags;
        bool completes;
    } cases[] = {{{false, false, true}, true}, {{true, true, false}, false}, {{true}, false}};
    for (const Case& c : cases) {
        // The HUD is shared by the cases, so a completion from the one before must be cleared.
        ui->completed = false;
        eng::GameObject& obj = eng::create_object("mission");
        // The flags are evaluated on activation, so they have to be in place before the object
        // becomes active.
        obj.set_active(false);
        auto& m = obj.add_component<game::mission_Define>();
        m.missionchecker = c.flags;
        m.mission_Definer = &m;
        obj.set_active(true);
        EXPECT_EQ(ui->completed, c.completes);
        eng::destroy(&obj);
    }
}

// A scene that lacks a piece still starts its level where it can; what is
// missing is said on the error log and the operations that need it are skipped.
TEST_F(GameManagerStart, MissingPiecesAreReportedAndTheRestCarriesOn) {
    // The inventory case uses the default options because build() never creates an inventory. A
    // level without its scenario is still activated; only the operation that needs the scenario is
    // skipped.
    struct Case {
        const char* what;
        Options options;
        std::function<void(GameManager&)> use; // an operation that needs the piece
        const char* error;
        std::vector<int> started;
        int cash_after; // the stored balance after use (AddCash(10, 2) where it applies)
    } cases[] = {
        {"no DataManager",
         {.data_manager = false},
         [](GameManager& g) { g.AddCash(10, 2); },
         "no DataManager in this scene",
         {1},
         112},
        {"no HUD",
         {.hud = false},
         [](GameManager& g) { g.SetControlsActive(false); },
         "the HUD has no on-screen controls",
         {1},
         100},
        {"no inventory", {}, [](GameManager& g) { g.Init(); }, "no inventory system", {1}, 100},
        {"a level without its scenario",
         {.scenarios = false},
         [](GameManager& g) { g.UpdateAnims(); },
         "'Level1' has no level scenario",
         {1},
         100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.reset();
        world = std::make_unique<eng::World>();
        // Otherwise the 112 saved by the first case could carry over into the balance expected by
        // the next.
        prefs().delete_all();
        uint64_t mark = eng::log::last_seq();
        build(c.options);
        w().run_for(0.2);
        EXPECT_EQ(active_levels(), c.started);
        EXPECT_EQ(progress(), 1);
        c.use(*gm);
        // The fallback of 100 equals the opening balance, so a case that never saved any cash
        // passes as well.
        EXPECT_EQ(prefs().get_int("cash", 100), c.cash_after);
        // Checks the level of each entry as well as its text, so the same words logged as a mere
        // notice would not do.
        bool reported = false;
        for (auto& line : eng::log::since(mark))
            reported |= line.level == eng::log::Level::Error && line.text.find(c.error) != std::string::npos;
        EXPECT_TRUE(reported) << c.error;
        // A missing piece has to be noticed before it is used, not by running into an empty
        // reference.
        EXPECT_FALSE(eng::log::contains_since(mark, "null reference"));
    }
    // The inventory case keeps the first-launch goods for a scene that has a stock.
    EXPECT_TRUE(game::SaveManager::Instance().FirstTime());
}

// A timer or mission flag in a scene without a game manager: said once, nothing fails.
TEST_F(GameManagerStart, TimersAndMissionsWithoutAGameManagerOnlyReportIt) {
    // build() is not called here, so no game manager exists. Clock and mission share one object,
    // which is why the mission's message names 'Clock'.
    eng::GameObject& o = eng::create_object("Clock");
    o.set_active(false);
    auto& clock = o.add_component<game::TimeScript>();
    // With no time left, the clock runs out within the three frames and has to stop itself
    // although nobody can be told of the failure.
    clock.timeRemaining = 0.f;
    auto& mission = o.add_component<game::mission_Define>();
    mission.missionchecker = {true};
    mission.mission_Definer = &mission;
    o.set_active(true);
    w().run_frames(3);
    EXPECT_FALSE(clock.timerIsRunning);
    EXPECT_TRUE(logged_error("TimeScript: there is no game manager"));
    EXPECT_TRUE(logged_error("mission_Define on 'Clock': there is no game manager"));
    EXPECT_FALSE(eng::log::contains_since(log_mark, "null reference"));
}

} // namespace
