// Every usable object of every level tells the player what it is: the prompt
// under the aiming dot shows its display name, never a class name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core_test_support.h"
#include "game/player/interactable.h"

namespace {

class Labels : public game_test::GameplayScene, public ::testing::WithParamInterface<int> {};

TEST_P(Labels, EveryInteractableHasAPlayerFacingName) {
    start_level(GetParam());
    run(1.0); // objects a level adds once it runs
    int seen = 0;
    std::set<std::string> names;
    w().visit([&](eng::GameObject& o) {
        for (eng::Component* c : o.get_components<eng::Component>()) {
            auto* i = dynamic_cast<game::IInteractable*>(c);
            if (!i) continue;
            ++seen;
            SCOPED_TRACE(o.path());
            const std::string label = game::shown_name(*i);
            EXPECT_FALSE(i->displayName.empty()) << "named by the content that places it";
            EXPECT_NE(label, c->type_name());
            EXPECT_EQ(label.find_first_of("_<>:"), std::string::npos) << label;
            names.insert(label);
        }
        return true;
    });
    EXPECT_GT(seen, 0);
    // The station's own equipment is there in every level.
    EXPECT_TRUE(names.count("Nozzle"));
    EXPECT_TRUE(names.count("Fuel cap") || names.count("Storage fill button"));
}

INSTANTIATE_TEST_SUITE_P(AllLevels, Labels, ::testing::Range(1, 13));

} // namespace
