// The console's `state` sections build only what the paths being looked up
// name. Every value, asked for on its own or together with another field of
// its section, must be the one the whole snapshot holds: on level 2 with cars
// on two lanes, so that the lists have members that are and are not asked for.
#include <algorithm>
#include <functional>

#include "app/console.h"
#include "refuel_fixture.h"

namespace refuel_test {
namespace {

using app::Json;
using StateSections = StationScene;

TEST_F(StateSections, APartBuiltForSomeFieldsAgreesWithTheWholeSnapshot) {
    app::register_verbs();
    app::Console console;
    spawner(0).Spawn(10.f);
    spawner(0).Spawn(12.f);
    spawner(1).Spawn(14.f);
    run_until([] { return false; }, 2.0);
    const Json whole = console.state();
    std::vector<std::string> leaves;
    std::function<void(const Json&, const std::string&)> walk = [&](const Json& j, const std::string& path) {
        if (j.is_object() && !j.empty())
            for (auto& [k, v] : j.items())
                walk(v, path.empty() ? k : path + "." + k);
        else if (j.is_array() && !j.empty())
            for (size_t i = 0; i < j.size(); ++i)
                walk(j[i], path + "." + std::to_string(i));
        else
            leaves.push_back(path);
    };
    walk(whole, "");
    for (const char* path : {"cars.0.demand", "cars.2.template", "lanes.1.currentCar", "hud.texts.fuel",
                             "progress.cash", "refueling.texts.required"})
        ASSERT_NE(std::find(leaves.begin(), leaves.end(), path), leaves.end()) << path;
    for (size_t i = 0; i < leaves.size(); ++i) {
        const std::string& path = leaves[i];
        const std::string& other = leaves[(i + 7) % leaves.size()];
        const Json* expected = app::Console::lookup(whole, path);
        for (const Json& part : {console.state_for({path}), console.state_for({other, path})}) {
            const Json* got = app::Console::lookup(part, path);
            ASSERT_TRUE(got) << path << " with " << other;
            EXPECT_EQ(*got, *expected) << path << " with " << other;
        }
    }
    // A section or a list named whole is built whole.
    for (const char* path : {"cars", "cars.1", "hud.texts", "lanes", "progress"}) {
        const Json part = console.state_for({path});
        const Json* got = app::Console::lookup(part, path);
        ASSERT_TRUE(got) << path;
        EXPECT_EQ(*got, *app::Console::lookup(whole, path)) << path;
    }
    // An expression reads the fields it names, also where they share a section.
    EXPECT_TRUE(console.evaluate("cars.0.demand == 10 and cars.1.demand == 12 and cars.2.demand == 14"));
}

} // namespace
} // namespace refuel_test
