// Stored key bindings are checked where they are read: a stored key that is no key name, or
// that another action has too, reads as the action's default with an error line naming it; the
// console's setpref refuses such a binding; and setpref says when a write did not reach the disk.
#include <string>

#include "../game/core_test_support.h"
#include "app/console.h"
#include "game/frontend/player_settings.h"

namespace {
namespace ps = game::PlayerSettings;

class StoredKeys : public game_test::Fresh {};

TEST_F(StoredKeys, AnImpossibleBindingReadsAsItsDefaultWithAnErrorLine) {
    const struct {
        const char* action;
        std::string stored;
        const char* reads_as;
        const char* error;
    } cases[] = {
        {"Interact", "NoSuchKey", "E", "the stored key of Interact ('NoSuchKey') is not a key"},
        {"Interact", std::string(100000, 'x'), "E", "100000 characters) is not a key"},
        {"Pause", "E", "Escape", "the stored key of Pause ('E') is the key of Interact too"},
        {"HoldFill", "e", "Space", "('e') is not a key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action + (" = " + c.stored.substr(0, 20)));
        prefs().delete_all();
        prefs().set_string(std::string("Key.") + c.action, c.stored);
        EXPECT_EQ(ps::key_for(c.action), c.reads_as);
        EXPECT_TRUE(logged_error(c.error));
        EXPECT_EQ(ps::key_for("Interact"), "E");
    }
    // Two actions stored with one key: the first reads as its default, the second keeps it.
    prefs().delete_all();
    prefs().set_string("Key.Interact", "Q");
    prefs().set_string("Key.Pause", "Q");
    EXPECT_EQ(ps::key_for("Interact"), "E");
    EXPECT_EQ(ps::key_for("Pause"), "Q");
    // A valid rebinding still swaps keys as the settings panel does.
    prefs().delete_all();
    EXPECT_TRUE(ps::rebind("Pause", "E"));
    EXPECT_EQ(ps::key_for("Pause"), "E");
    EXPECT_EQ(ps::key_for("Interact"), "Escape");
    EXPECT_FALSE(ps::rebind("Pause", "NoSuchKey"));
}

TEST_F(StoredKeys, SetprefChecksABindingAndReportsAWriteThatFailed) {
    app::register_verbs();
    app::Console console;
    for (const char* bad : {"setpref Key.Interact string NoSuchKey", "setpref Key.Pause string E",
                            "setpref Key.Interact int 5", "setpref Key.Interact string \"\""}) {
        app::Json r = console.execute(bad);
        EXPECT_FALSE(r.value("ok", true)) << bad;
    }
    EXPECT_EQ(ps::key_for("Pause"), "Escape");
    EXPECT_TRUE(console.execute("setpref Key.Pause string F5").value("ok", false));
    EXPECT_EQ(ps::key_for("Pause"), "F5");

    // The folder goes away under the store: the value is kept for the run, the reply says so.
    eng::Prefs::close();
    eng::set_data_dir("/proc/roadside-no-such-folder");
    eng::Prefs::reopen();
    app::Json r = console.execute("setpref cash int 7");
    EXPECT_FALSE(r.value("ok", true)) << r.dump();
    EXPECT_NE(r.value("error", "").find("could not be saved"), std::string::npos) << r.dump();
    EXPECT_EQ(prefs().get_int("cash"), 7);
}

} // namespace
