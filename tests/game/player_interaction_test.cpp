// The look-at interaction driver: focus, unfocus, range, readiness and the
// interact button.
#include <cmath>
#include <string>
#include <vector>

#include "game/player/aim_leeway.h"
#include "player_rig_fixture.h"

namespace player_test {
namespace {

// An interactable that writes what happens to it into a shared journal.
struct Probe : eng::Component, game::IInteractable {
    std::vector<std::string>* journal = nullptr;
    bool ready = true;
    bool wanted = false, gives_way = false;
    int ready_asks = 0;
    bool WantedNow() const override { return wanted; }
    bool GivesWayNearDot() const override { return gives_way; }
    void OnFocus() override { journal->push_back(game_object().name + ".focus"); }
    void OnUnFocus() override { journal->push_back(game_object().name + ".unfocus"); }
    void Interact() override { journal->push_back(game_object().name + ".interact"); }
    bool IsReady() override {
        ++ready_asks;
        return ready;
    }
};

// Records focus at two levels: the journal holds the calls made on each object, while the two
// counters hold the interactor's own events. The two can differ, for instance when focus moves
// straight from one object to another.
class Interaction : public PlayerOnFloor {
  protected:
    void SetUp() override {
        PlayerOnFloor::SetUp();
        // The base SetUp must run first, because interactor is null until it has built the rig.
        interactor->onFocus.add_listener([this] { ++focus_events; });
        interactor->onUnfocus.add_listener([this] { ++unfocus_events; });
    }
    // A probe straight ahead of the eye (yaw 0 looks along +Z) at `distance`.
    Probe& probe(const std::string& name, glm::vec3 at) {
        eng::GameObject& o = eng::create_object(name);
        o.layer = content::layers::Interactable;
        // The box is half a unit wide, so its near face lies 0.25 in front of the position passed
        // in.
        o.add_component<eng::BoxCollider>(glm::vec3{0.5f, 0.5f, 0.5f});
        o.transform.set_position(at);
        auto& p = o.add_component<Probe>();
        p.journal = &journal;
        return p;
    }
    // Computed from the body's current position, so probes are placed relative to where the player
    // settled, 1.65 above the body's origin.
    glm::vec3 eye() const { return rig.body->transform.position() + glm::vec3(0.f, 1.65f, 0.f); }
    void pass() { frames(10); } // at least one detection pass

    std::vector<std::string> journal;
    int focus_events = 0, unfocus_events = 0;
};

TEST_F(Interaction, LookingFromOneObjectToAnotherUnfocusesTheFirstBeforeFocusingTheNext) {
    probe("A", eye() + glm::vec3(0, 0, 4));
    probe("B", eye() + glm::vec3(4, 0, 0));
    pass();
    ASSERT_EQ(journal, (std::vector<std::string>{"A.focus"}));
    // Cleared so that the count below covers only the move from A to B.
    focus_events = 0;
    drag(90.f / fpc->RotSpeed, 0.f); // straight to B, between two passes
    pass();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.focus", "A.unfocus", "B.focus"}));
    EXPECT_EQ(focus_events, 1);
    // A's own OnUnFocus has run, yet the interactor's onUnfocus event stays silent, because focus
    // passed directly to another object.
    EXPECT_EQ(unfocus_events, 0);
}

TEST_F(Interaction, AnObjectThatTurnsNotReadyIsUnfocusedOnTheNextPass) {
    Probe& a = probe("A", eye() + glm::vec3(0, 0, 3));
    pass();
    a.ready = false;
    pass();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.focus", "A.unfocus"}));
    EXPECT_EQ(unfocus_events, 1);
    EXPECT_FALSE(interactor->currentInteractable);
}

TEST_F(Interaction, OnlyObjectsWithinTheDetectionRangeAreFocused) {
    struct Case {
        float distance; // to the near face of the box
        bool focused;
    } cases[] = {{9.5f, true}, {10.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        journal.clear();
        // The centre goes 0.25 beyond the tested distance: for 9.5 it is 9.75, which leaves the
        // near face at 9.5.
        Probe& p = probe("P", eye() + glm::vec3(0, 0, c.distance + 0.25f));
        pass();
        EXPECT_EQ(!journal.empty(), c.focused);
        // Each case removes its box and runs another pass, so the next case does not start with
        // the old one still in the ray's path.
        eng::destroy(&p.game_object());
        pass();
    }
}

TEST_F(Interaction, TheRayIsCastOnThreeFramesOutOfTen) {
    Probe& a = probe("A", eye() + glm::vec3(0, 0, 3));
    std::vector<uint64_t> pass_frames;
    for (int i = 0; i < 20; ++i) {
        int before = a.ready_asks;
        frames(1);
        // Twenty consecutive frames cover each remainder twice. The expected list starts at 0
        // because of where the fixture's settling frames leave the counter; a different number of
        // them could rotate the list.
        if (a.ready_asks != before) pass_frames.push_back(w.time().frame_count % 10);
    }
    EXPECT_EQ(pass_frames, (std::vector<uint64_t>{0, 1, 2, 0, 1, 2}));
}

TEST_F(Interaction, TheInteractButtonRunsTheFocusedObjectOnly) {
    interactor->InteractWithCurrentInteractable(); // nothing focused: nothing happens
    EXPECT_TRUE(journal.empty());
    probe("A", eye() + glm::vec3(0, 0, 3));
    pass();
    interactor->InteractWithCurrentInteractable();
    EXPECT_EQ(journal.back(), "A.interact");
}

TEST_F(Interaction, SwitchingDetectionOffDropsTheFocus) {
    interactor->SetDetectionActive(false); // nothing focused: no callback
    EXPECT_EQ(unfocus_events, 0);
    interactor->SetDetectionActive(true);
    probe("A", eye() + glm::vec3(0, 0, 3));
    pass();
    interactor->SetDetectionActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.focus", "A.unfocus"}));
    EXPECT_EQ(unfocus_events, 1);
    pass();
    EXPECT_EQ(journal.size(), 2u); // no passes while off
    // Unfreezing sets detect directly; the next pass focuses again.
    player->Immobalize(false);
    pass();
    EXPECT_EQ(journal.back(), "A.focus");
}

TEST_F(Interaction, TheFirstThingOnTheCentreRayDecidesNothingIsUsedThroughIt) {
    // Solid things between the eye and a probe 4 m ahead, on the layers that hide it.
    struct Case {
        const char* what;
        int layer;
        bool focused;
    } cases[] = {
        {"a wall", content::layers::Default, false},
        {"a car", content::layers::Car, false},
        {"a lane barrier", content::layers::Barrier, false},
        {"the player's own body", content::layers::Player, true},
    };
    Probe& p = probe("P", eye() + glm::vec3(0, 0, 4));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        eng::GameObject& wall = eng::create_object("Wall");
        wall.layer = c.layer;
        wall.add_component<eng::BoxCollider>(glm::vec3{2.f, 2.f, 0.2f});
        wall.transform.set_position(eye() + glm::vec3(0, 0, 2));
        pass();
        EXPECT_EQ(interactor->currentInteractable.get() == &p, c.focused);
        eng::destroy(&wall);
        pass();
        EXPECT_EQ(interactor->currentInteractable.get(), &p) << "in view again";
    }
    // An interactable in front of another is the one focused.
    probe("Near", eye() + glm::vec3(0, 0, 2));
    pass();
    EXPECT_EQ(journal.back(), "Near.focus");
}

// Near the dot, an object the hands are ready for (a fuel cap with the nozzle
// in hand) wins over one that gives way (the holster), unless the dot is well
// inside that one; nothing else is helped to the focus.
TEST_F(Interaction, AWantedObjectNearTheDotWinsOverOneThatGivesWay) {
    struct Case {
        const char* what;
        glm::vec3 holster, cap; // from the eye; each a 0.5 box
        bool gives_way, wanted;
        const char* focused; // "" for none
    } cases[] = {
        {"the dot near the holster's edge, the cap beside it",
         {0.2f, 0, 2},
         {-0.3f, 0, 2},
         true,
         true,
         "Cap"},
        {"the same with the hands free", {0.2f, 0, 2}, {-0.3f, 0, 2}, true, false, "Holster"},
        {"the same, the first object not giving way", {0.2f, 0, 2}, {-0.3f, 0, 2}, false, true, "Holster"},
        {"the dot well inside the holster, the cap behind it", {0, 0, 2}, {0, 0, 3}, true, true, "Holster"},
        {"the dot on nothing, the cap just beside it", {3.f, 0, 2}, {-0.35f, 0, 2}, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Probe& h = probe("Holster", eye() + c.holster);
        Probe& cap = probe("Cap", eye() + c.cap);
        h.gives_way = c.gives_way;
        cap.wanted = c.wanted;
        pass();
        const auto* focused = interactor->currentInteractable.component();
        EXPECT_EQ(focused ? focused->game_object().name : "", c.focused);
        eng::destroy(&h.game_object());
        eng::destroy(&cap.game_object());
        pass();
    }
}

// A view into the space over a car through one of the car's sides is a view
// across the car: nothing is focused there; over its end it is not across.
TEST_F(Interaction, NothingIsFocusedAcrossACar) {
    Probe& p = probe("P", eye() + glm::vec3(0, 0, 4));
    // The box's local x is across the car: turned 90 degrees, the view crosses it side to side.
    for (const auto& [yaw, focused] : {std::pair{0.f, true}, std::pair{90.f, false}}) {
        SCOPED_TRACE(yaw);
        eng::GameObject& over = eng::create_object("OverBody");
        over.layer = content::layers::CarTop;
        over.add_component<eng::BoxCollider>(glm::vec3{1.8f, 0.6f, 2.f}); // width, height, length
        over.transform.set_position(eye() + glm::vec3(0, 0, 2));
        over.transform.set_rotation(eng::euler_to_quat({0.f, yaw, 0.f}));
        pass();
        EXPECT_EQ(interactor->currentInteractable.get() == &p, focused);
        eng::destroy(&over);
        pass();
    }
}

// An interactable with leeway answers with the dot on nothing near it:
// within its degrees of the view's middle and its reach, in sight, and not
// over the space above a car; whatever is under the dot comes first.
TEST_F(Interaction, AnObjectWithLeewayAnswersNearTheDotWhenNothingIsUnderIt) {
    struct Leeway : Probe, game::AimLeeway {
        Reach reach{15.f, 3.f};
        Reach LeewayNow() const override { return reach; }
        const eng::GameObject& LeewayObject() const override { return game_object(); }
        void on_enable() override { join_leeway(); }
        void on_disable() override { leave_leeway(); }
    };
    auto ahead = [&](float degrees, float metres) { // turned right of the view by `degrees`
        const float r = glm::radians(degrees);
        return eye() + metres * glm::vec3(std::sin(r), 0.f, std::cos(r));
    };
    struct Case {
        const char* what;
        float degrees, metres;
        float reach_degrees;
        const char* between; // "": nothing; "wall", "car top"
        bool other_under_dot;
        const char* focused;
    } cases[] = {
        {"10 degrees off, 2 m", 10.f, 2.f, 15.f, "", false, "L"},
        {"20 degrees off", 20.f, 2.f, 15.f, "", false, ""},
        {"past its reach", 10.f, 3.5f, 15.f, "", false, ""},
        {"no leeway now", 10.f, 2.f, 0.f, "", false, ""},
        {"a wall between", 10.f, 2.5f, 15.f, "wall", false, ""},
        {"over the space above a car", 10.f, 2.5f, 15.f, "car top", false, ""},
        {"another thing under the dot", 10.f, 2.f, 15.f, "", true, "Other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::GameObject& o = eng::create_object("L");
        o.layer = content::layers::Interactable;
        o.add_component<eng::BoxCollider>(glm::vec3{0.2f, 0.2f, 0.2f});
        o.transform.set_position(ahead(c.degrees, c.metres));
        auto& l = o.add_component<Leeway>();
        l.journal = &journal;
        l.reach.degrees = c.reach_degrees;
        std::vector<eng::GameObject*> made{&o};
        if (std::string(c.between) != "") {
            eng::GameObject& b = eng::create_object("Between");
            b.layer = std::string(c.between) == "wall" ? content::layers::Default : content::layers::CarTop;
            b.add_component<eng::BoxCollider>(glm::vec3{2.f, 2.f, 0.2f});
            b.transform.set_position(ahead(c.degrees, c.metres * 0.5f));
            made.push_back(&b);
        }
        if (c.other_under_dot) made.push_back(&probe("Other", eye() + glm::vec3(0, 0, 4)).game_object());
        pass();
        const auto* focused = interactor->currentInteractable.component();
        EXPECT_EQ(focused ? focused->game_object().name : "", c.focused);
        for (eng::GameObject* m : made)
            eng::destroy(m);
        pass();
    }
}

TEST_F(Interaction, ObjectsOnOtherLayersAreNotSeen) {
    Probe& a = probe("A", eye() + glm::vec3(0, 0, 3));
    // The layer is changed before the first pass, so the probe differs from a focusable one in its
    // layer alone.
    a.game_object().layer = content::layers::Default;
    pass();
    EXPECT_TRUE(journal.empty());
}

} // namespace
} // namespace player_test
