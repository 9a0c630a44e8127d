// Markers on the screen: on the marked thing itself, one per thing, never on
// each other or under an interface panel, edge markers spread along the edge.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/graphics/camera.h"
#include "engine/graphics/markers.h"
#include "engine/physics/collider.h"
#include "engine/ui/stack_layer.h"
#include "engine/world.h"

namespace {

constexpr glm::vec2 kScreen{1280.f, 720.f};
constexpr float kRadius = 15.f;

eng::MarkerView view(const char* icon, glm::vec2 px, bool on_screen, float distance) {
    eng::MarkerView v;
    v.icon = icon;
    v.position = {px.x / kScreen.x, 1.f - px.y / kScreen.y};
    v.on_screen = on_screen;
    v.distance = distance;
    return v;
}

glm::vec2 px(const eng::MarkerView& v) {
    return {v.position.x * kScreen.x, (1.f - v.position.y) * kScreen.y};
}

TEST(MarkerLayout, OnePerThingNoneStackedNoneUnderAPanel) {
    std::vector<eng::MarkerView> views = {
        view("nozzle", {400, 300}, true, 6.f),
        view("nozzle", {405, 302}, true, 5.f), // the same nozzle marked twice: the nearer stays
        view("cap", {900, 500}, true, 8.f),    // under the panel below
        view("litter", {640, 712}, false, 35.f),
        view("litter", {640, 712}, false, 32.f), // two things behind: both at the bottom edge
        view("litter", {640, 712}, false, 30.f),
        view("pump", {1272, 100}, false, 20.f), // at the right edge, where a panel is
        view("dot", {645, 362}, true, 3.f),     // right over the aiming dot
    };
    const std::vector<eng::MarkerBlock> panels = {{{800, 400}, {1100, 650}}, {{1150, 40}, {1280, 160}}};
    eng::arrange_markers(views, kScreen, kRadius, panels);

    int nozzles = 0;
    std::vector<eng::MarkerBlock> shown;
    auto overlap = [](const eng::MarkerBlock& a, const eng::MarkerBlock& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    for (const eng::MarkerView& v : views) {
        SCOPED_TRACE(v.icon + " at " + std::to_string(v.distance));
        if (v.icon == "nozzle" && !v.hidden) {
            ++nozzles;
            EXPECT_EQ(v.distance, 5.f);
        }
        if (v.icon == "cap") {
            EXPECT_FALSE(v.hidden)
                << "a marker whose point is under a panel moves off it, it does not vanish";
        }
        if (v.icon == "dot") { // its thing at the middle of the view: aside, off the dot
            EXPECT_TRUE(v.aside);
            EXPECT_FALSE(v.faint);
        }
        if (v.hidden) continue;
        ASSERT_TRUE(v.arranged);
        const eng::MarkerBlock drawn = eng::marker_footprint(v, v.disc, kRadius);
        EXPECT_TRUE(drawn.min.y >= -kRadius && drawn.max.y <= kScreen.y + kRadius) << "on the screen";
        for (const eng::MarkerBlock& b : panels)
            EXPECT_FALSE(overlap(drawn, b)) << "on a panel";
        for (const eng::MarkerBlock& q : shown)
            EXPECT_FALSE(overlap(drawn, q)) << "on another marker or its distance";
        shown.push_back(drawn);
        if (!v.on_screen) {
            EXPECT_TRUE(px(v).y == 712.f || px(v).x == 1272.f) << "stays on its edge";
        }
    }
    EXPECT_EQ(nozzles, 1);
    int litter = 0;
    for (const eng::MarkerView& v : views)
        litter += v.icon == "litter" && !v.hidden;
    EXPECT_EQ(litter, 3) << "different things at one edge spot are spread, not dropped";
}

// Markers clamped to one edge spot (things behind, or off one side) are
// spread so that no disc, arrow or distance covers another's.
// Close to the marked thing (within reach) or with the thing at the middle
// of the view, the marker goes aside: its disc, badge and words cover
// neither the thing's box nor the aiming dot and its prompt, and its line
// ends on the thing's edge. Far off and away from the middle it stays just
// above its point.
TEST(MarkerLayout, WithinReachOrAtTheDotAMarkerGoesAsideOffTheThingAndTheDot) {
    auto overlap = [](const eng::MarkerBlock& a, const eng::MarkerBlock& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    struct Case {
        const char* what;
        glm::vec2 point;          // the marked point, pixels
        float distance;           // metres
        glm::vec2 box_lo, box_hi; // the thing's box, pixels (zero: none known)
        bool aside;
    } cases[] = {
        {"a nozzle at arm's length under the dot", {640, 380}, 0.8f, {590, 300}, {690, 470}, true},
        {"a fuel cap low on the screen, within reach", {700, 600}, 1.6f, {670, 575}, {730, 625}, true},
        {"a cap filling most of the view", {640, 360}, 0.5f, {100, 20}, {1180, 700}, true},
        {"far off, at the dot", {645, 356}, 9.f, {630, 345}, {660, 370}, true},
        {"within reach with no known box", {500, 300}, 1.2f, {0, 0}, {0, 0}, true},
        {"far off, aside of the dot", {300, 250}, 12.f, {280, 230}, {320, 270}, false},
    };
    const eng::MarkerBlock dot = eng::marker_dot_block(kScreen, kRadius);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<eng::MarkerView> views = {view("1", c.point, true, c.distance)};
        eng::MarkerView& v = views[0];
        const bool box = c.box_hi.x > c.box_lo.x;
        if (box) {
            v.has_extent = true;
            v.extent_min = {c.box_lo.x / kScreen.x, 1.f - c.box_hi.y / kScreen.y};
            v.extent_max = {c.box_hi.x / kScreen.x, 1.f - c.box_lo.y / kScreen.y};
        }
        eng::arrange_markers(views, kScreen, kRadius, {});
        ASSERT_FALSE(v.hidden);
        EXPECT_EQ(v.aside, c.aside);
        const eng::MarkerBlock drawn = eng::marker_footprint(v, v.disc, kRadius);
        if (!c.aside) {
            EXPECT_LT(v.disc.y, c.point.y);
            EXPECT_LT(glm::distance(v.disc, c.point), kRadius * 3.f) << "just above its point";
            continue;
        }
        EXPECT_FALSE(overlap(drawn, dot)) << "on the dot or its prompt";
        if (box) {
            // A thing filling the view is kept clear round its middle.
            const glm::vec2 mid = (c.box_lo + c.box_hi) * 0.5f, cap = kScreen * 0.28f;
            const eng::MarkerBlock thing{glm::max(c.box_lo, mid - cap), glm::min(c.box_hi, mid + cap)};
            EXPECT_FALSE(overlap(drawn, thing)) << "on the thing";
            EXPECT_NEAR(v.tip.y, thing.min.y, kRadius) << "the line ends on the thing's edge";
        } else {
            EXPECT_FALSE(drawn.max.y > c.point.y && drawn.min.y < c.point.y && drawn.min.x < c.point.x &&
                         drawn.max.x > c.point.x)
                << "on the point";
        }
    }
}

TEST(MarkerLayout, ClampedMarkersAtOneSpotNeverOverlap) {
    struct Case {
        const char* name;
        glm::vec2 spot;
        int count;
    } cases[] = {
        {"left edge", {8, 360}, 6},
        {"right edge near a corner", {1272, 690}, 5},
        {"bottom edge", {640, 712}, 8},
        {"top edge", {300, 8}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<eng::MarkerView> views;
        const char* icons[] = {"nozzle", "shop", "cap", "cola", "pump", "oil", "litter", "scale"};
        for (int i = 0; i < c.count; ++i)
            views.push_back(view(icons[i], c.spot, false, 1.f + 7.f * float(i)));
        eng::arrange_markers(views, kScreen, kRadius, {{{1100, 0}, {1280, 80}}});
        std::vector<eng::MarkerBlock> shown;
        for (const eng::MarkerView& v : views) {
            EXPECT_FALSE(v.hidden) << v.icon << ": there is room along the edge";
            if (v.hidden) continue;
            const eng::MarkerBlock f = eng::marker_footprint(v, v.disc, kRadius);
            for (const eng::MarkerBlock& q : shown)
                EXPECT_FALSE(f.min.x < q.max.x && q.min.x < f.max.x && f.min.y < q.max.y && q.min.y < f.max.y)
                    << v.icon << " overlaps another";
            shown.push_back(f);
        }
    }
}

// A marker over a speech bubble whose place above is under a panel goes
// beside the bubble, never down over it; a plain marker still goes under.
TEST(MarkerLayout, AMarkerThatPrefersBesideNeverCoversWhatIsUnderIt) {
    eng::World world;
    auto& marker = eng::create_object("Bubble").add_component<eng::ScreenMarker>();
    marker.prefer_beside = true;
    const glm::vec2 point{200.f, 230.f};                                   // the top of the bubble
    const std::vector<eng::MarkerBlock> panels = {{{30, 80}, {460, 215}}}; // over the place above
    for (const bool beside : {true, false}) {
        SCOPED_TRACE(beside ? "prefers beside" : "plain");
        std::vector<eng::MarkerView> views = {view("cola", point, true, 4.f)};
        views[0].marker = beside ? &marker : nullptr;
        eng::arrange_markers(views, kScreen, kRadius, panels);
        ASSERT_FALSE(views[0].hidden);
        const eng::MarkerBlock f = eng::marker_footprint(views[0], views[0].disc, kRadius);
        EXPECT_FALSE(f.min.x < 460 && f.max.y > 80 && f.min.y < 215) << "under the panel";
        if (beside)
            EXPECT_LT(f.min.y, point.y) << "not down over the bubble";
        else
            EXPECT_GT(views[0].disc.y, point.y);
    }
}

TEST(MarkerLayout, TheDistanceIsToTheNearestSideOfTheThing) {
    eng::World world;
    // A desk 3 m wide whose middle is 2 m from its front: standing 1 m in
    // front of it, it is 1 m away.
    eng::GameObject& desk = eng::create_object("Desk");
    desk.transform.set_position({0.f, 0.f, 0.f});
    desk.add_component<eng::BoxCollider>(glm::vec3{3.f, 1.f, 4.f}, glm::vec3{0.f, 0.5f, 0.f});
    auto& marker = desk.add_component<eng::ScreenMarker>();
    EXPECT_NEAR(eng::marker_distance(marker, {0.f, 1.f, -3.f}), 1.f, 1e-4f);
    EXPECT_NEAR(eng::marker_distance(marker, {0.f, 0.5f, 0.f}), 0.f, 1e-4f) << "inside it";
    // With nothing solid to go by, the marked point itself.
    eng::GameObject& spot = eng::create_object("Spot");
    spot.transform.set_position({10.f, 0.f, 0.f});
    auto& bare = spot.add_component<eng::ScreenMarker>();
    EXPECT_NEAR(eng::marker_distance(bare, {10.f, 0.f, -6.f}), 6.f, 1e-4f);
}

TEST(MarkerLayout, NoMarkerWhileAResultPanelIsOpen) {
    eng::World world;
    eng::GameObject& eye = eng::create_object("Eye");
    auto& camera = eye.add_component<eng::Camera>();
    eng::GameObject& thing = eng::create_object("Thing");
    thing.transform.set_position({0.f, 0.f, 5.f});
    thing.add_component<eng::ScreenMarker>();
    eng::GameObject& panel = eng::create_object("LevelCompleted");
    eng::ui::stack_panel(panel, eng::ui::Stack::Result);
    panel.set_active(false);
    EXPECT_EQ(eng::live_markers(&camera).size(), 1u);
    panel.set_active(true);
    EXPECT_TRUE(eng::live_markers(&camera).empty()) << "the level's end is on screen";
    panel.set_active(false);
    eng::GameObject& popup = eng::create_object("Message");
    eng::ui::stack_panel(popup, eng::ui::Stack::Popup);
    EXPECT_EQ(eng::live_markers(&camera).size(), 1u) << "a pop-up during play keeps the markers";
}

TEST(MarkerLayout, AMarkerPointsAtTheMiddleOfTheThingItMarks) {
    eng::World world;
    // A cupboard 2 m tall with its marker node hung 1.4 m up on it.
    eng::GameObject& cupboard = eng::create_object("Cupboard");
    cupboard.transform.set_position({3.f, 0.f, 0.f});
    cupboard.add_component<eng::BoxCollider>(glm::vec3{0.8f, 2.f, 1.4f}, glm::vec3{0.f, 1.f, 0.f});
    eng::GameObject& node = eng::create_object("CupboardMarker", &cupboard);
    node.transform.local_position = {0.f, 1.4f, 0.f};
    auto& marker = node.add_component<eng::ScreenMarker>();
    EXPECT_NEAR(glm::distance(eng::marked_point(marker), glm::vec3(3.f, 1.f, 0.f)), 0.f, 1e-4f);
    // A marker on the thing itself, and one with nothing solid to go by.
    auto& own = cupboard.add_component<eng::ScreenMarker>();
    EXPECT_NEAR(glm::distance(eng::marked_point(own), glm::vec3(3.f, 1.f, 0.f)), 0.f, 1e-4f);
    eng::GameObject& spot = eng::create_object("Spot");
    spot.transform.set_position({0.f, 0.f, 5.f});
    auto& bare = spot.add_component<eng::ScreenMarker>();
    bare.offset = {0.f, 0.5f, 0.f};
    EXPECT_NEAR(glm::distance(eng::marked_point(bare), glm::vec3(0.f, 0.5f, 5.f)), 0.f, 1e-4f);
}

} // namespace

namespace {

// Where a marker meets a border or a panel it stays whole and in view: a
// point under a panel as wide as most of the screen finds the free strip
// (it never vanishes), and a long label at a side edge keeps its first and
// last letters off the border.
TEST(MarkerLayout, AMarkerUnderAWidePanelOrAtAnEdgeStaysWholeInView) {
    struct Case {
        const char* name;
        glm::vec2 point;
        bool on_screen;
        const char* label;
        std::vector<eng::MarkerBlock> panels;
    } cases[] = {
        {"under a panel over the upper screen", {640, 200}, true, "", {{{0, 0}, {1280, 560}}}},
        {"under a panel over the left side", {300, 400}, true, "", {{{0, 0}, {1100, 720}}}},
        {"a long label at the left edge", {4, 300}, true, "Wants Chocolate", {}},
        {"a long label at the right edge", {1279, 300}, true, "Wants Chocolate", {}},
        {"an edge marker with a long label", {4, 300}, false, "Wants Chocolate", {}},
        // Its distance above the disc (off the pointer below it) stays under the top border.
        {"on screen at the top border", {640, 3}, true, "", {}},
    };
    eng::World world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject& o = eng::create_object("Thing");
        auto& marker = o.add_component<eng::ScreenMarker>();
        marker.icon = "Chocolate";
        marker.label = c.label;
        std::vector<eng::MarkerView> views{view("Chocolate", c.point, c.on_screen, 5.f)};
        views[0].marker = &marker;
        eng::arrange_markers(views, kScreen, kRadius, c.panels);
        ASSERT_FALSE(views[0].hidden);
        const eng::MarkerBlock f = eng::marker_footprint(views[0], views[0].disc, kRadius);
        EXPECT_GE(f.min.x, 2.f);
        EXPECT_LE(f.max.x, kScreen.x - 2.f);
        EXPECT_GE(f.min.y, 0.f);
        for (const eng::MarkerBlock& b : c.panels)
            EXPECT_FALSE(f.min.x < b.max.x && b.min.x < f.max.x && f.min.y < b.max.y && b.min.y < f.max.y);
    }
}

// Words over a figure's head marked close up: the words' point is above the
// view's top while the figure is in view, so the marker is on the figure,
// not at the top edge as if it were out of sight.
TEST(MarkerLayout, AThingInViewWithItsMarkedPointPastTheTopIsMarkedOnScreen) {
    eng::World world;
    eng::GameObject& eye = eng::create_object("Eye");
    eye.transform.set_position({0.f, 1.65f, 0.f});
    auto& camera = eye.add_component<eng::Camera>();
    camera.field_of_view = 65.f;
    eng::GameObject& bubble = eng::create_object("Bubble");
    bubble.transform.set_position({0.f, 2.25f, 1.2f});
    auto& words = bubble.add_component<eng::ScreenMarker>();
    words.offset = {0.f, 0.45f, 0.f};
    const auto live = eng::live_markers(&camera);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_TRUE(live[0].on_screen);
    // Out of view altogether it is at the edge, as before.
    bubble.transform.set_position({0.f, 2.25f, -3.f});
    EXPECT_FALSE(eng::live_markers(&camera)[0].on_screen);
}

// On screen the distance goes above the disc, where no pointer or line runs
// (they go down to the thing), and the footprint keeps room for it; a
// customer's words and the edge markers' distance stay below.
TEST(MarkerLayout, OnScreenTheDistanceSitsAboveTheDiscOffItsPointer) {
    eng::World world;
    eng::GameObject& o = eng::create_object("Thing");
    auto& marker = o.add_component<eng::ScreenMarker>();
    const struct {
        bool on_screen;
        const char* label;
        bool above;
    } cases[] = {{true, "", true}, {false, "", false}, {true, "Wants Cola", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.on_screen ? "on screen" : "at the edge") + " '" + c.label + "'");
        marker.label = c.label;
        eng::MarkerView v = view("nozzle", {640, 400}, c.on_screen, 8.f);
        v.marker = &marker;
        EXPECT_EQ(eng::marker_distance_above(v), c.above);
        const eng::MarkerBlock f = eng::marker_footprint(v, {640, 400}, kRadius);
        EXPECT_LE(f.min.y, 400.f - kRadius * (c.above ? eng::kMarkerDistanceAbove : 2.f));
        EXPECT_GE(f.max.y, 400.f + kRadius * eng::kMarkerLift) << "the pointer below is kept free";
    }
}

// Icons that share a first letter have badges of their own, and a badge
// fits on its pill.
TEST(MarkerLayout, IconsSharingAFirstLetterHaveDistinctBadges) {
    const std::vector<std::string> icons = {"computer",  "cap",       "cupboard", "car",    "Cola",  "Chips",
                                            "Chocolate", "Croissant", "nozzle",   "oil",    "stand", "pour",
                                            "paint",     "power",     "shop",     "litter", "1",     "2",
                                            "3",         "Pump 1",    "Pump 2"};
    std::set<std::string> seen;
    for (const std::string& icon : icons) {
        const std::string badge = eng::marker_badge(icon);
        EXPECT_TRUE(seen.insert(badge).second) << icon << " shares the badge " << badge;
        EXPECT_LE(badge.size(), 6u) << icon;
    }
    EXPECT_EQ(eng::marker_badge("computer"), "PC");
    EXPECT_EQ(eng::marker_badge("2"), "2") << "a lane's number shows itself";
    EXPECT_EQ(eng::marker_badge("Pump 2"), "Pump 2") << "a pump's name in full";
    EXPECT_EQ(eng::marker_badge(""), "!");
}

} // namespace
