// Markers on the screen: on the marked thing itself, one per thing, never on
// each other or under an interface panel, edge markers spread along the edge.
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/markers.h"
#include "engine/physics/collider.h"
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
    std::vector<glm::vec2> shown;
    for (const eng::MarkerView& v : views) {
        SCOPED_TRACE(v.icon + " at " + std::to_string(v.distance));
        if (v.icon == "nozzle" && !v.hidden) {
            ++nozzles;
            EXPECT_EQ(v.distance, 5.f);
        }
        if (v.icon == "cap") {
            EXPECT_TRUE(v.hidden) << "a marker on screen under a panel is not drawn";
        }
        if (v.icon == "dot") {
            EXPECT_TRUE(v.faint);
        }
        if (v.hidden) continue;
        for (const eng::MarkerBlock& b : panels) {
            const glm::vec2 p = px(v);
            EXPECT_FALSE(p.x > b.min.x && p.x < b.max.x && p.y > b.min.y && p.y < b.max.y) << "under a panel";
        }
        for (glm::vec2 q : shown)
            EXPECT_GE(glm::distance(px(v), q), 2.f * kRadius) << "on another marker";
        shown.push_back(px(v));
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
