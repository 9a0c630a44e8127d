// Every level's opening as a new player meets it: once the opening is over
// the objective says in words what to do first and where, the tracker keeps
// it after OK, a marker points at the first thing to use (one marker to an
// object, none on what cannot be used yet), and what customers ask for is
// named in words wherever it is shown.
#include <algorithm>
#include <set>

#include "core_test_support.h"
#include "engine/graphics/markers.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/actors/car.h"
#include "game/actors/car_spawner.h"
#include "game/equipment/bakery_products.h"
#include "game/gameplay/dialogue_handler.h"
#include "game/hud/objective_tracker.h"
#include "game/levels/cut_scene.h"

namespace game_test {
namespace {

struct Opening {
    int level;
    const char* says;              // a phrase of the first objective: what to do, or where
    const char* count;             // the count or amount it names ("" when the task is one thing)
    const char* marked;            // part of the path of the first marked object
    const char* not_yet = nullptr; // part of a path that must carry no marker yet
    const char* next = nullptr;    // a phrase the tracker's count line adds once the marker is up
};

const Opening kOpenings[] = {
    {1, "office computer", "200 L", "Office/Desk/PC", "FillButtonMarker"},
    {2, "pump 1", "3 cars", "Lane1/Nozzle"},
    {3, "office computer", "200 L", "Office/Desk/PC"},
    {4, "spray bottle", "", "SprayBottle"},
    {5, "shop counter", "3 passengers", "ShopPointer"},
    {6, "all three pumps", "3 cars", "StandSpot", "/Nozzle", "stand on the car's side"},
    {7, "Hold SPRAY (X)", "70 %", "WallMarker"},
    {8, "office computer", "", "Office/Desk/PC"},
    {9, "Follow the markers", "8 pieces", "Litter"},
    {10, "power box east of the canopy", "Two power boxes", "PowerBox1"},
    {11, "pump 1", "", "Lane1/Nozzle"},
    {12, "on the shop counter", "", "Gun"},
};

void PrintTo(const Opening& o, std::ostream* os) {
    *os << "level " << o.level;
}

class FirstSteps : public GameplayScene, public ::testing::WithParamInterface<Opening> {
  protected:
    bool popup() { return hud().objectivesPopUp && hud().objectivesPopUp->active_self(); }
    std::string objective() {
        auto* t = hud().objectivesPopUp->get_component_in_children<eng::ui::Text>(true);
        return t ? t->text : std::string();
    }
    game::ObjectiveTracker& tracker() { return *w().find_object_of_type<game::ObjectiveTracker>(true); }
    // Plays through the openings (flights, conversations) as a player who
    // skips them would, until the first objective is up.
    void skip_openings() {
        for (int i = 0; i < 400 && !popup(); ++i) {
            for (game::CutScene* cs : w().find_objects_of_type<game::CutScene>())
                if (cs->playing()) cs->Skip();
            game::DialogueHandler::skip = true;
            run(0.1);
        }
        game::DialogueHandler::skip = false;
    }
    // OK, once it is shown (level 5 holds it back a moment).
    void confirm() {
        eng::GameObject* ok = hud().objectivesPopUp->find("OK");
        ASSERT_TRUE(ok);
        for (int i = 0; i < 100 && !ok->active_in_hierarchy(); ++i)
            run(0.1);
        ASSERT_EQ(eng::ui::click(*ok->get_component<eng::ui::Button>()), "");
    }
    std::vector<std::string> marked() {
        std::vector<std::string> out;
        for (const eng::MarkerView& m : eng::live_markers())
            out.push_back(m.marker->tracked() ? m.marker->tracked()->path() : "?");
        return out;
    }
    bool any_marked(const char* part) {
        const auto all = marked();
        return std::any_of(all.begin(), all.end(),
                           [&](const std::string& p) { return p.find(part) != std::string::npos; });
    }
};

TEST_P(FirstSteps, TheObjectiveSaysWhatToDoAndAMarkerShowsWhere) {
    const Opening& o = GetParam();
    start_level(o.level);
    skip_openings();
    ASSERT_TRUE(popup()) << "no objective after the opening";
    const std::string text = objective();
    EXPECT_NE(text.find(o.says), std::string::npos) << text;
    EXPECT_NE(text.find(o.count), std::string::npos) << text;

    confirm();
    run(0.1);
    EXPECT_TRUE(tracker().shown());
    EXPECT_EQ(tracker().objective(), text) << "the objective stays in view after OK";

    // Cars and passengers may still be on their way: the marker comes with them.
    for (int i = 0; i < 600 && !any_marked(o.marked); ++i)
        run(0.1);
    EXPECT_TRUE(any_marked(o.marked)) << "nothing marks " << o.marked;
    if (o.not_yet) {
        EXPECT_FALSE(any_marked(o.not_yet)) << o.not_yet << " is marked before it can be used";
    }
    if (o.next) {
        run(0.1);
        EXPECT_NE(tracker().progress().find(o.next), std::string::npos) << tracker().progress();
    }
    const auto all = marked();
    const std::set<std::string> distinct(all.begin(), all.end());
    EXPECT_EQ(distinct.size(), all.size()) << "two markers on one object";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, FirstSteps, ::testing::ValuesIn(kOpenings),
                         [](const ::testing::TestParamInfo<Opening>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// A tool's key pressed before the tool can act says why, in the level's words.
TEST_F(FirstSteps, AToolKeyBeforeItsToolCanActSaysWhy) {
    struct Case {
        int level;
        const char* key;
        const char* says;
    } cases[] = {
        {4, "X", "spray bottle first"}, {10, "N", "power box first"}, {12, "M", "Take the gun first"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        world = std::make_unique<eng::World>();
        start_level(c.level);
        skip_openings();
        confirm();
        run(0.1);
        hud().messageText->text.clear();
        eng::input::set_key(c.key, true);
        run(0.05);
        eng::input::set_key(c.key, false);
        run(0.05);
        EXPECT_NE(hud().messageText->text.find(c.says), std::string::npos) << hud().messageText->text;
    }
}

// What a customer asks for is named in words over their head (the bubble's
// marker) and in the objective tracker, and the product itself is pictured
// in the bubble.
class Requests : public FirstSteps {};

TEST_F(Requests, EveryShopFigureNamesItsRequestOverItsHead) {
    start_level(1);
    int figures = 0;
    for (game::bakeryProducts* wants : w().find_objects_of_type<game::bakeryProducts>(true)) {
        eng::GameObject* bubble = wants->game_object().find("RequestBubble");
        if (!bubble) continue; // a product on a shelf, not a figure
        ++figures;
        SCOPED_TRACE(wants->game_object().path());
        auto* marker = bubble->get_component_in_children<eng::ScreenMarker>(true);
        ASSERT_TRUE(marker);
        EXPECT_EQ(marker->icon, wants->nameP);
        EXPECT_NE(marker->label.find(wants->nameP), std::string::npos) << "the words over the head";
        EXPECT_FALSE(wants->nameP.empty());
        EXPECT_GE(bubble->get_components_in_children<eng::MeshRenderer>(true).size(), 2u)
            << "the balloon and the product's picture";
    }
    EXPECT_GE(figures, 3);
}

TEST_F(Requests, TheMissingProductPopUpNamesTheProductAndItsTwoAnswers) {
    for (int level : {7, 8, 11}) {
        SCOPED_TRACE(level);
        world = std::make_unique<eng::World>();
        start_level(level);
        eng::GameObject& popup = *hud().AdWatch_ObjectivePopUp;
        auto text_of = [&](const char* path) {
            eng::GameObject* o = popup.find(path);
            auto* t = o ? o->get_component_in_children<eng::ui::Text>(true) : nullptr;
            return t ? t->text : std::string("(none)");
        };
        EXPECT_NE(text_of("Text").find("chocolate"), std::string::npos) << text_of("Text");
        EXPECT_EQ(text_of("Refuse"), "Refuse (-20)");
        EXPECT_EQ(popup.find("OK"), nullptr) << "Enter would pick the costly refusal";
    }
}

TEST_F(Requests, ABusPassengersRequestIsNamedInTheTracker) {
    start_level(5);
    skip_openings();
    confirm();
    game::Car* bus = nullptr;
    for (int i = 0; i < 900 && !(bus && !bus->requestProduct.empty()); ++i) {
        run(0.1);
        auto* spawner = game::CarSpawner::Instance.get();
        if (spawner && !spawner->spawns.empty() && spawner->spawns.front())
            bus = spawner->spawns.front()->get_component<game::Car>();
    }
    ASSERT_TRUE(bus && !bus->requestProduct.empty()) << "no passenger asked for anything";
    run(0.1);
    const std::string wanted = bus->requestProduct;
    EXPECT_EQ(tracker().requested(), wanted);
    EXPECT_NE(tracker().progressText->text.find("Wants: " + wanted), std::string::npos)
        << tracker().progressText->text;
}

} // namespace
} // namespace game_test
