// The pressable button with its animation and camera.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/highlight.h"
#include "engine/world.h"
#include "game/equipment/push_button.h"

namespace {

// Checks a button made of an outline, an animator and a camera that starts switched off. Focus
// only toggles the outline, while Interact() shows the camera, raises the animator's bool and
// starts the press animation. The bool falls again after a delay, so tests run the world forward
// between checks.
class PushButtonTest : public testing::Test {
  protected:
    void SetUp() override {
        w.build([&] {
            eng::GameObject& b = eng::create_object("Button");
            outline = &b.add_component<eng::Outline>();
            outline->set_enabled(false);
            anim = &b.add_component<eng::anim::Animator>();
            anim->add_bool("PushButton");
            anim->add_state({.name = "Idle"});
            // No transition is added between the two states, so entering this one is the button's
            // doing and not the bool's alone.
            anim->add_state({.name = "PushButtonAnim", .length = 1.f});
            button = &b.add_component<game::PushButton>();
            button->Anim = anim;
            eng::GameObject& cam = eng::create_object("ButtonCamera");
            button->Cam = &cam.add_component<eng::Camera>();
            cam.set_active(false);
        });
    }
    eng::World w;
    eng::Outline* outline = nullptr;
    eng::anim::Animator* anim = nullptr;
    game::PushButton* button = nullptr;
};

TEST_F(PushButtonTest, PressingPlaysTheAnimationFor3Point1SecondsAndShowsItsCamera) {
    EXPECT_TRUE(button->IsReady());
    button->OnFocus();
    EXPECT_TRUE(outline->enabled());
    button->OnUnFocus();
    EXPECT_FALSE(outline->enabled());

    button->Interact();
    EXPECT_TRUE(button->Cam->game_object().active_self());
    EXPECT_TRUE(anim->get_bool("PushButton"));
    EXPECT_EQ(anim->current_state(), "PushButtonAnim");
    // 3.0 s and then 3.2 s in total lie on either side of the 3.1 s delay.
    w.run_for(3.0);
    EXPECT_TRUE(anim->get_bool("PushButton"));
    w.run_for(0.2);
    EXPECT_FALSE(anim->get_bool("PushButton"));
    EXPECT_TRUE(button->Cam->game_object().active_self()); // the camera stays on
}

TEST_F(PushButtonTest, WithoutTheParameterTheAnimationDoesNotPlay) {
    anim->layers[0].states.clear();
    eng::GameObject& other = eng::create_object("Other");
    auto& bare = other.add_component<eng::anim::Animator>(); // no "PushButton" parameter
    bare.add_state({.name = "Idle"});
    // Swapped in before Interact(), so the press acts on an animator that lacks the bool and must
    // stay in its first state.
    button->Anim = &bare;
    button->Interact();
    w.run_for(0.1);
    EXPECT_EQ(bare.current_state(), "Idle");
}

} // namespace
