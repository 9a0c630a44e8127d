// Every level's opening as a new player meets it: once the opening is over
// the objective says in words what to do first and where, the tracker keeps
// it after OK, a marker points at the first thing to use (one marker to an
// object, none on what cannot be used yet), and what customers ask for is
// named in words wherever it is shown.
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "content/shop/shop.h"
#include "content/shop/shop_guide.h"
#include "core_test_support.h"
#include "engine/graphics/markers.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/input.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/actors/car.h"
#include "game/actors/car_spawner.h"
#include "game/actors/humanoid_ai.h"
#include "game/core/save_manager.h"
#include "game/equipment/bakery_products.h"
#include "game/equipment/product_interaction.h"
#include "game/equipment/weight_machine.h"
#include "game/gameplay/dialogue_handler.h"
#include "game/hud/objective_tracker.h"
#include "game/levels/cut_scene.h"
#include "game/levels/doorway_guidance.h"
#include "game/levels/level_07_wall_painting.h"
#include "game/levels/level_11_night_shift.h"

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
    {6, "pumps 1, 2 and 3", "3 cars", "StandSpot", "/Nozzle", "stand on the yellow footprints"},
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
    // What each marker marks (a marker leading through a doorway first still
    // marks its thing).
    std::vector<std::string> marked() {
        std::vector<std::string> out;
        const auto* doorways = w().find_object_of_type<game::DoorwayGuidance>();
        for (const eng::MarkerView& m : eng::live_markers()) {
            eng::GameObject* thing = doorways ? doorways->led_to(*m.marker) : nullptr;
            if (!thing) thing = m.marker->tracked();
            out.push_back(thing ? thing->path() : "?");
        }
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

    // Markers read apart: of all the level's markers (shown now or later)
    // two things of different kinds never share a badge; several of one
    // kind (litter) share their kind's.
    std::map<std::string, std::string> icon_of_badge;
    for (eng::ScreenMarker* m : w().find_objects_of_type<eng::ScreenMarker>(true)) {
        const auto [at, fresh] = icon_of_badge.emplace(eng::marker_badge(m->icon), m->icon);
        EXPECT_EQ(at->second, m->icon) << "two icons read " << at->first;
    }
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

    // Taken from the shelf, then on the scale: the passenger still waits for
    // it, and the line says what it is until the sale pays.
    game::ProductInteraction* shelf = nullptr;
    for (game::ProductInteraction* item : w().find_objects_of_type<game::ProductInteraction>())
        if (item->product && item->product->get_component<game::bakeryProducts>()->nameP == wanted)
            shelf = item;
    ASSERT_TRUE(shelf);
    auto* scale = game::weightMachine::Instance.get();
    ASSERT_TRUE(scale);
    const int cash_before = game::SaveManager::Instance().Cash();
    const struct {
        const char* step;
        std::function<void()> act;
        double wait;
        bool named;
    } steps[] = {
        {"in the hand", [&] { shelf->Interact(); }, 0.5, true},
        {"on the scale", [&] { scale->Interact(); }, 1.5, true},
        {"sold", [] {}, 1.0, false},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.step);
        st.act();
        run(st.wait);
        EXPECT_EQ(tracker().requested(), st.named ? wanted : "");
        EXPECT_EQ(tracker().progressText->text.find("Wants: " + wanted) != std::string::npos, st.named)
            << tracker().progressText->text;
    }
    EXPECT_GT(game::SaveManager::Instance().Cash(), cash_before) << "the sale paid";
}

// Every product the shop offers, and the bar brought for the customer, is
// in view where its prompt is: no solid shape of the scene (a cabinet, the
// counter's worktop) holds its middle, and the middle is inside its prompt's
// collider.
TEST_F(Requests, EveryProductOnOfferIsInViewWhereItsPromptIs) {
    for (int level : {5, 7, 11}) {
        SCOPED_TRACE(level);
        world = std::make_unique<eng::World>();
        start_level(level);
        eng::GameObject* brought = nullptr;
        if (auto* l7 = w().find_object_of_type<game::WallTexture>(true); l7 && level == 7)
            brought = l7->MissingProduct_Chocolate.get();
        if (auto* l11 = w().find_object_of_type<game::Level_13>(true); l11 && level == 11)
            brought = l11->MissingProduct_Chocolate.get();
        if (level != 5) {
            ASSERT_TRUE(brought);
            brought->set_active(true);
        }
        run(0.05);
        std::vector<eng::GameObject*> goods;
        for (game::ProductInteraction* item : w().find_objects_of_type<game::ProductInteraction>())
            goods.push_back(&item->game_object());
        if (brought && !brought->get_component<game::ProductInteraction>()) goods.push_back(brought);
        ASSERT_GE(goods.size(), 7u);
        const auto shapes = w().find_objects_of_type<eng::MeshRenderer>();
        for (eng::GameObject* item : goods) {
            SCOPED_TRACE(item->path());
            eng::MeshRenderer* look = item->get_component_in_children<eng::MeshRenderer>();
            ASSERT_TRUE(look && look->drawn());
            const glm::vec3 middle = look->game_object().transform.world_matrix() * look->shape_matrix() *
                                     glm::vec4(0.f, 0.f, 0.f, 1.f);
            for (eng::MeshRenderer* other : shapes) {
                const eng::GameObject& o = other->game_object();
                if (!other->drawn() || other->colour.a < 1.f || o.is_descendant_of(*item) || &o == item ||
                    other->shape == eng::Shape::Plane || other->shape == eng::Shape::Disc)
                    continue;
                const glm::vec3 local =
                    glm::inverse(o.transform.world_matrix() * other->shape_matrix()) * glm::vec4(middle, 1.f);
                const bool inside =
                    std::abs(local.x) < 0.5f && std::abs(local.y) < 0.5f && std::abs(local.z) < 0.5f;
                EXPECT_FALSE(inside) << "hidden inside " << o.path();
            }
            if (auto* prompt = item->get_component<eng::BoxCollider>()) {
                const glm::vec3 at = glm::inverse(item->transform.world_matrix()) * glm::vec4(middle, 1.f);
                const glm::vec3 d = glm::abs(at - prompt->center);
                EXPECT_TRUE(d.x <= prompt->size.x / 2 && d.y <= prompt->size.y / 2 &&
                            d.z <= prompt->size.z / 2)
                    << "the prompt is away from the product";
            }
        }
    }
}

// The bus passengers wait out of the shop's walkways: every one of them
// standing in the queue leaves the doorway, the walk along the counter's
// front and the back shelf's aisle free for the player (a body's width clear
// of each).
TEST_F(Requests, WaitingPassengersKeepOutOfTheShopsWalkways) {
    start_level(5);
    skip_openings();
    confirm();
    constexpr float kClear = 0.6f; // the passenger's and the player's half widths
    int seen_waiting = 0;
    for (int step = 0; step < 600; ++step) {
        run(0.1);
        for (game::HumanoidAI* ai : w().find_objects_of_type<game::HumanoidAI>()) {
            if (ai->canMove || !ai->game_object().active_in_hierarchy()) continue; // walking or gone
            ++seen_waiting;
            const glm::vec3 p = ai->game_object().transform.position();
            for (const content::shop_layout::Walkway& way : content::shop_layout::kWalkways) {
                const glm::vec2 nearest = glm::clamp(glm::vec2(p.x, p.z), way.from, way.to);
                EXPECT_GT(glm::length(nearest - glm::vec2(p.x, p.z)), kClear)
                    << ai->game_object().name << " waits at " << p.x << ", " << p.z;
            }
        }
        if (seen_waiting > 300) break;
    }
    EXPECT_GT(seen_waiting, 300) << "the passengers never queued";
}

// Every walk the player makes in the shop (from the door to each shelf item
// and to the scale, and from each shelf item to the scale) keeps a body's
// width clear of every waiting point and of every passenger who waits.
TEST_F(Requests, NoPassengerWaitsOnAWalkBetweenTheDoorTheShelvesAndTheScale) {
    start_level(5);
    auto* guide = w().find_object_of_type<content::ShopGuide>(true);
    auto* scale = w().find_object_of_type<game::weightMachine>(true);
    ASSERT_TRUE(guide && scale);
    auto flat = [](glm::vec3 p) { return glm::vec2(p.x, p.z); };
    // Where the player stands: in front of a shelf item (the back shelf faces
    // south, the side shelf west), in front of the scale, inside the door.
    const glm::vec2 at_scale = flat(scale->game_object().transform.position()) - glm::vec2(0.f, 0.9f);
    const glm::vec2 door = flat(content::shop_layout::kDoor) + glm::vec2(0.f, 0.6f);
    struct Walk {
        std::string name;
        glm::vec2 from, to;
    };
    std::vector<Walk> walks{{"door to scale", door, at_scale}};
    for (const eng::Ref<game::ProductInteraction>& item : guide->shelf) {
        const glm::vec3 p = item->game_object().transform.position();
        const glm::vec2 stand = p.z > 12.8f ? glm::vec2(p.x, p.z - 0.8f) : glm::vec2(p.x - 0.8f, p.z);
        walks.push_back({"door to " + item->game_object().name, door, stand});
        walks.push_back({item->game_object().name + " to scale", stand, at_scale});
    }
    ASSERT_GE(walks.size(), 40u);
    constexpr float kClear = 0.65f; // the passenger's and the player's half widths
    auto off_every_walk = [&](glm::vec2 spot, const std::string& who) {
        for (const Walk& walk : walks) {
            const glm::vec2 d = walk.to - walk.from;
            const float t = glm::clamp(glm::dot(spot - walk.from, d) / glm::dot(d, d), 0.f, 1.f);
            EXPECT_GT(glm::distance(walk.from + d * t, spot), kClear)
                << who << " at " << spot.x << ", " << spot.y << " is on the walk " << walk.name;
        }
    };
    for (const glm::vec3& spot : content::shop_layout::kQueue)
        off_every_walk(flat(spot), "a waiting point");
    // And where the passengers really stand once they have stopped.
    skip_openings();
    confirm();
    int at_counter = 0;
    for (int step = 0; step < 600 && at_counter < 100; ++step) {
        run(0.1);
        for (game::HumanoidAI* ai : w().find_objects_of_type<game::HumanoidAI>()) {
            if (ai->canMove || !ai->game_object().active_in_hierarchy()) continue; // walking or gone
            if (ai->lastPoint) ++at_counter;
            off_every_walk(flat(ai->game_object().transform.position()), ai->game_object().name);
        }
    }
    EXPECT_GT(at_counter, 0) << "no passenger reached the counter";
}

} // namespace
} // namespace game_test
