// The look-at interaction driver: focus, unfocus, range, readiness and the
// interact button.
#include <string>
#include <vector>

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

class Interaction : public PlayerOnFloor {
  protected:
    void SetUp() override {
        PlayerOnFloor::SetUp();
        interactor->onFocus.add_listener([this] { ++focus_events; });
        interactor->onUnfocus.add_listener([this] { ++unfocus_events; });
    }
    // A probe straight ahead of the eye (yaw 0 looks along +Z) at `distance`.
    Probe& probe(const std::string& name, glm::vec3 at) {
        eng::GameObject& o = eng::create_object(name);
        o.layer = content::layers::Interactable;
        o.add_component<eng::BoxCollider>(glm::vec3{0.5f, 0.5f, 0.5f});
        o.transform.set_position(at);
        auto& p = o.add_component<Probe>();
        p.journal = &journal;
        return p;
    }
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
    focus_events = 0;
    drag(90.f / fpc->RotSpeed, 0.f); // straight to B, between two passes
    pass();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.focus", "A.unfocus", "B.focus"}));
    EXPECT_EQ(focus_events, 1);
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
        Probe& p = probe("P", eye() + glm::vec3(0, 0, c.distance + 0.25f));
        pass();
        EXPECT_EQ(!journal.empty(), c.focused);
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

TEST_F(Interaction, ObjectsOnOtherLayersAreNotSeen) {
    Probe& a = probe("A", eye() + glm::vec3(0, 0, 3));
    a.game_object().layer = content::layers::Default;
    pass();
    EXPECT_TRUE(journal.empty());
}

} // namespace
} // namespace player_test
