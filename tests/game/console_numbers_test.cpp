// Console arguments are checked before they are converted: a number out of range for an int or
// a float (undefined behaviour when converted), an unknown axis, an empty name or a change of a
// stored key's type is an error, and the game is left as it was.
#include "app/console.h"
#include "core_test_support.h"
#include "engine/input.h"

namespace {
using namespace game_test;
using app::Json;

class ConsoleNumbers : public GameplayScene {
  protected:
    void SetUp() override {
        GameplayScene::SetUp();
        app::register_verbs();
    }
    Json run_cmd(const std::string& line) { return console.execute(line); }
    app::Console console;
};

TEST_F(ConsoleNumbers, OutOfRangeArgumentsAreRefusedAndChangeNothing) {
    start_level(2);
    ASSERT_TRUE(run_cmd("setpref cash int 250").value("ok", false));
    const Json before = run_cmd("state player").value("value", Json());
    const int frame = w().time().frame_count;
    const char* bad[] = {
        "log 1e20",
        "log -1",
        "log 2.5",
        "load 1e20",
        "load -1",
        "frames 1e20",
        "wait 1e20",
        "until scene == 99 timeout 1e20",
        "walk @FuelNozzle#99999999999999999999",
        "walk @FuelNozzle#0",
        "walk @FuelNozzle#1.5",
        "walk @FuelNozzle 1e40",
        "teleport 1e308 0 0",
        "teleport 0 0 3e38",
        "teleport 0 nan 0",
        "look 1e30 1e30",
        "look 0 -1e39",
        "move 2 0",
        "move 0 1e39",
        "axis Nope 1",
        "axis Horizontal 1e39",
        "key \"\" down",
        "setpref cash float 1e38",
        "setpref cash string rich",
        "setpref \"\" int 1",
        "setpref gas float 1e39",
    };
    for (const char* line : bad) {
        Json r = run_cmd(line);
        EXPECT_FALSE(r.value("ok", true)) << line << " -> " << r.dump();
        EXPECT_TRUE(r.contains("error")) << line;
    }
    EXPECT_EQ(w().time().frame_count, frame);
    EXPECT_EQ(run_cmd("state player").value("value", Json()), before);
    EXPECT_EQ(prefs().get_int("cash"), 250); // still an int key
    EXPECT_FALSE(prefs().has_key(""));
    EXPECT_EQ(eng::input::get_axis_raw("Nope"), 0.f);
    EXPECT_EQ(eng::input::get_axis_raw("Mouse X"), 0.f);

    for (const char* good : {"log 0", "log 1000000", "teleport 1 0.5 -2", "look -30 10", "move -1 1",
                             "axis \"Mouse X\" 3", "setpref cash int -7", "walk @FuelNozzle#1 100000"})
        EXPECT_TRUE(run_cmd(good).value("ok", false)) << good << " -> " << run_cmd(good).dump();
}

} // namespace
