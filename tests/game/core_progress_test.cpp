// The progress store: preference keys with their defaults, the two cash
// balances on one key, saturation at the 32-bit limits, the zero-cash rule and the single
// instances that survive scene changes.
#include <climits>
#include <limits>

#include "core_test_support.h"
#include "game/core/cash_math.h"
#include "game/core/player_progress_manager.h"
#include "game/core/save_manager.h"
#include "game/core/singleton.h"

namespace {
using namespace game_test;
using game::DataManager;
using game::SaveManager;

// The tests read balances through SaveManager and DataManager and also straight from the
// preferences, which shows whether both work on the same key. Each test adds its own DataManager,
// because creating one already changes the stored cash when it is zero.
class ProgressStore : public Fresh {
  protected:
    DataManager& add_data_manager(const std::string& cash_key = DataManager::kCashKey) {
        eng::GameObject& o = eng::create_object("DataManager");
        o.set_active(false); // author the fields first, like a scene
        auto& dm = o.add_component<DataManager>();
        // With the default key both managers share one balance; any other key gives DataManager a
        // balance of its own.
        dm.cash = cash_key;
        o.set_active(true);
        return dm;
    }
};

TEST_F(ProgressStore, FreshInstallDefaults) {
    SaveManager& save = SaveManager::Instance();
    // Read before a DataManager exists, so this 100 is SaveManager's own default and not the
    // result of the zero-cash rule.
    EXPECT_EQ(save.Cash(), 100);
    EXPECT_FLOAT_EQ(save.Gas(), 200.f);
    EXPECT_TRUE(save.FirstTime());
    EXPECT_EQ(save.Get_Texture_Store(), 0);
    DataManager& dm = add_data_manager();
    EXPECT_EQ(dm.GetLevelNum(), 1);
    EXPECT_EQ(dm.UnlockLevelGet(), 1);
    EXPECT_EQ(dm.GetCash(), 100); // the zero-cash rule at creation
    EXPECT_EQ(dm.GetMode(), 0);
    // Without an argument initStart reads the flag; with one it writes it.
    EXPECT_EQ(dm.initStart(), 0);
    // This line is logged as an error although nothing has failed, so it is looked up among the
    // errors.
    EXPECT_TRUE(logged_error("Unlocked levels : 1"));
}

TEST_F(ProgressStore, ZeroCashAtCreationBecomesHundredOtherBalancesStay) {
    struct Case {
        // An empty value means that the key is absent, which is a different case from a stored 0.
        std::optional<int> stored;
        int after;
    } cases[] = {{std::nullopt, 100}, {0, 100}, {-5, -5}, {7, 7}, {INT_MIN, INT_MIN}};
    for (const Case& c : cases) {
        prefs().delete_all();
        if (c.stored) prefs().set_int("cash", *c.stored);
        // A world for each case, so that the DataManager of the previous case does not remain as
        // the single instance.
        eng::World fresh;
        // In the failure text 12345 marks the case with nothing stored.
        EXPECT_EQ(add_data_manager().GetCash(), c.after) << (c.stored ? *c.stored : 12345);
    }
}

TEST_F(ProgressStore, SharedKeyIsChangedOnceByAddAndRemove) {
    DataManager& dm = add_data_manager();
    SaveManager& save = SaveManager::Instance();
    save.AddCash(10);
    EXPECT_EQ(save.Cash(), 110);
    // A change made once for each manager would give 120 here, since both use the same key.
    EXPECT_EQ(dm.GetCash(), 110);
    save.RemoveCash(160);
    EXPECT_EQ(save.Cash(), -50);
    EXPECT_EQ(dm.GetCash(), -50);
    EXPECT_TRUE(logged("110")); // AddCash writes the new balance
}

TEST_F(ProgressStore, SeparateDataManagerKeyGetsTheSameChange) {
    DataManager& dm = add_data_manager("wallet");
    SaveManager::Instance().AddCash(25);
    // No cash was stored under this key, so the 25 is added to the default of 100.
    EXPECT_EQ(prefs().get_int("cash"), 125);
    EXPECT_EQ(dm.GetCash(), 125); // 100 by the zero-cash rule, then +25
    SaveManager::Instance().RemoveCash(150);
    EXPECT_EQ(prefs().get_int("cash"), -25);
    EXPECT_EQ(dm.GetCash(), -25);
}

TEST_F(ProgressStore, RemoveCashWithNoBalanceStoredGoesNegative) {
    // The default of 100 is the starting point, 100 - 150 = -50, and no DataManager is needed for
    // the change.
    SaveManager::Instance().RemoveCash(150);
    EXPECT_EQ(SaveManager::Instance().Cash(), -50);
}

TEST_F(ProgressStore, CashSaturatesAtTheThirtyTwoBitLimits) {
    // -1 - INT_MIN is exactly INT_MAX and fits, while 0 - INT_MIN is one too many and is held at
    // the limit. INT_MIN has no positive counterpart in an int, so RemoveCash cannot be done by
    // negating the amount and adding it.
    struct Case {
        int start, delta, after;
        bool add;
    } cases[] = {
        {2147483000, 700, INT_MAX, true}, {INT_MIN, 1, INT_MIN, false},    {INT_MAX, INT_MAX, INT_MAX, true},
        {-1, INT_MIN, INT_MAX, false},    {5, INT_MIN, INT_MIN + 5, true}, {0, INT_MIN, INT_MAX, false},
        {5, INT_MIN, INT_MAX, false},     {INT_MAX - 1, 1, INT_MAX, true},
    };
    DataManager& dm = add_data_manager();
    for (const Case& c : cases) {
        // Sets the start through DataManager, which works because it uses the same key as
        // SaveManager here.
        dm.SetCash(c.start);
        c.add ? SaveManager::Instance().AddCash(c.delta) : SaveManager::Instance().RemoveCash(c.delta);
        EXPECT_EQ(dm.GetCash(), c.after) << c.start << (c.add ? " + " : " - ") << c.delta;
    }
    // Checked while compiling, so these functions must stay usable in constant expressions.
    static_assert(game::sat_mul(2, INT_MAX) == INT_MAX);
    static_assert(game::sat_mul(-2, INT_MAX) == INT_MIN);
    static_assert(game::sat_sub(INT_MIN, 1) == INT_MIN);
}

TEST_F(ProgressStore, GasIsUnclampedAndLogged) {
    SaveManager& save = SaveManager::Instance();
    // Starts from the default of 200: 200 - 250.5 = -50.5, and adding 1000 then gives 949.5.
    save.RemoveGas(250.5f);
    EXPECT_FLOAT_EQ(save.Gas(), -50.5f);
    save.AddGas(1000.f);
    EXPECT_FLOAT_EQ(save.Gas(), 949.5f);
    EXPECT_TRUE(logged("Removing gas: 250.5"));
    EXPECT_TRUE(logged("Adding gas: 1000"));
}

// A stock no station holds (or not a number at all) is unreadable: the default 200, with an
// error line naming the key, and a change never takes the stock out of the range.
TEST_F(ProgressStore, GasOutOfRangeReadsAsTheDefault) {
    SaveManager& save = SaveManager::Instance();
    for (float stored : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), 3e38f, -2e9f}) {
        SCOPED_TRACE(stored);
        // Moves the mark forward, so each stored value has to produce its own error line.
        log_mark = eng::log::last_seq();
        prefs().set_float(save.GAS_KEY, stored);
        EXPECT_EQ(save.Gas(), 200.f);
        EXPECT_TRUE(logged_error("\"gas\" is out of range"));
        // The change starts from the default, 200 - 50 = 150, and stores a readable number in
        // place of the bad one.
        save.RemoveGas(50.f);
        EXPECT_EQ(save.Gas(), 150.f);
    }
    // The limit itself is still a valid stock, and adding to it leaves it there.
    prefs().set_float(save.GAS_KEY, SaveManager::kMaxGas);
    save.AddGas(3e38f);
    EXPECT_EQ(save.Gas(), SaveManager::kMaxGas);
}

TEST_F(ProgressStore, FlagsStoreOneWhateverIsWritten) {
    DataManager& dm = add_data_manager();
    // The argument is 0, yet the flag reads 1 afterwards: calling the setter is what counts, not
    // the value.
    dm.initStart(0);
    EXPECT_EQ(dm.initStart(), 1);
    SaveManager::Instance().initStart(0);
    EXPECT_EQ(prefs().get_int("TutorialSeen"), 1);
    SaveManager::Instance().NotFirstTime();
    EXPECT_FALSE(SaveManager::Instance().FirstTime());
    SaveManager::Instance().Set_Texture_Store();
    EXPECT_EQ(SaveManager::Instance().Get_Texture_Store(), 1);
}

TEST_F(ProgressStore, LevelAndUnlockOperationsLogTheirValues) {
    DataManager& dm = add_data_manager();
    dm.SetLevel(7);
    EXPECT_EQ(dm.GetLevelNum(), 7);
    dm.UnlockedLevelSet(4);
    EXPECT_EQ(dm.UnlockLevelGet(), 4);
    // The log texts are compared as they are written, so rewording a log line means changing it
    // here as well.
    EXPECT_TRUE(logged("Se: get level number: 7"));
    EXPECT_TRUE(logged("Getting: get level number: 7"));
    EXPECT_TRUE(logged("DataManager total level unlocked: 4"));
}

// Two scenes that both author a DataManager and a PlayerProgressManager.
TEST_F(ProgressStore, SecondDataManagerInALaterSceneKeepsTheFirstAndStillAppliesTheZeroRule) {
    auto scene = [](eng::Scene& s) {
        s.create("DataManager").add_component<DataManager>();
        s.create("PlayerProgressManager").add_component<game::PlayerProgressManager>();
    };
    w().register_scene(0, "a", scene);
    w().register_scene(1, "b", scene);
    w().load_scene(0);
    // Kept as a plain pointer to compare identity after the next scene has loaded.
    DataManager* first = DataManager::dataManager.get();
    auto* holder = game::PlayerProgressManager::Instance.get();
    ASSERT_NE(first, nullptr);
    // Set after the first DataManager exists, so only the creation of the second one can bring the
    // cash back to 100.
    prefs().set_int("cash", 0);
    w().load_scene(1);
    w().run_frames(1);
    EXPECT_EQ(DataManager::dataManager.get(), first);
    EXPECT_EQ(game::PlayerProgressManager::Instance.get(), holder);
    EXPECT_EQ(w().find_objects_of_type<DataManager>().size(), 1u);
    EXPECT_EQ(prefs().get_int("cash"), 100);
}

TEST_F(ProgressStore, PlayerProgressIsLoadedAndStoredOnTheFirstFrame) {
    prefs().set_int(DataManager::kLevelKey, 5);
    add_data_manager();
    auto& holder = eng::create_object("Holder").add_component<game::PlayerProgressManager>();
    // Adding the component stores nothing yet; the level is copied on the first frame, so the
    // level key has to be set before that.
    EXPECT_FALSE(prefs().has_key("PlayerProgress"));
    w().run_frames(1);
    EXPECT_EQ(holder.PlayerProgress, 5);
    EXPECT_EQ(prefs().get_int("PlayerProgress"), 5);
}

// ---- single-instance bases ---------------------------------------------------------

struct Kept : game::SingletonDoNotDestroy<Kept> {};
// Empty types, one for each base, so that every base is tested with a recorded instance of its
// own.
struct Service : game::GenericSingletonClass<Service> {};
struct Plain : game::Singleton<Plain> {};

// Runs the same steps for each base; survives says whether the instance should outlive a scene
// change.
template <class T> void check_find_or_create(bool survives) {
    SCOPED_TRACE(eng::demangle(typeid(T).name()));
    eng::World world;
    world.register_scene(1, "next", [](eng::Scene&) {});
    T* made = T::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->game_object().name, made->type_name()); // named after the type
    EXPECT_EQ(T::Instance(), made);
    world.load_scene(1);
    // Looks at the recorded instance and not at Instance(), which would create a new object and
    // hide the loss.
    EXPECT_EQ(static_cast<bool>(T::instance), survives);
}

TEST_F(ProgressStore, InstanceCreatesAnObjectNamedAfterTheType) {
    check_find_or_create<Kept>(true);
    check_find_or_create<Service>(true);
    check_find_or_create<Plain>(false);
}

TEST_F(ProgressStore, DuplicateOfAPersistentSingletonDestroysItsObject) {
    Kept& first = eng::create_object("first").add_component<Kept>();
    // As a later scene would hold it (added while objects are being built).
    w().build([] { eng::create_object("second").add_component<Kept>(); });
    // The first one stays recorded, and the whole object of the second is removed, not just its
    // component.
    EXPECT_EQ(Kept::Instance(), &first);
    EXPECT_EQ(w().find_any("second"), nullptr);
    // Instance finds an authored one when none is recorded.
    Plain& authored = eng::create_object("authored").add_component<Plain>();
    // Adding a Plain does not record it; the call below has to search for it, and must return it
    // instead of making another.
    EXPECT_FALSE(Plain::instance);
    EXPECT_EQ(Plain::Instance(), &authored);
}

TEST_F(ProgressStore, InstanceWhoseObjectWasDestroyedCountsAsAbsent) {
    Kept* first = Kept::Instance();
    eng::destroy(&first->game_object());
    // The record reads as empty once the object is destroyed, so the next call makes a new one.
    EXPECT_FALSE(Kept::instance);
    Kept* again = Kept::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
}

} // namespace
