// The game's first-person player on a flat floor, in a World of its own.
#pragma once
#include <gtest/gtest.h>

#include "content/station/layers.h"
#include "content/station/player_rig.h"
#include "engine/input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"
#include "game/player/first_person_controller.h"
#include "game/player/fps_interactor.h"
#include "game/player/player.h"
#include "game/player/player_input.h"

namespace player_test {

// Builds a world holding only a floor and the player rig, then keeps pointers to the rig's
// components for the tests. Tests queue input through the engine's global input functions and
// advance the world with frames() or drag(). The component pointers are borrowed from objects in w
// and are valid only after SetUp. w is declared first, so it is destroyed after the members that
// refer into it.
class PlayerOnFloor : public testing::Test {
  protected:
    void SetUp() override {
        content::layers::set_up(w.service<eng::PhysicsWorld>());
        w.build([&] {
            eng::GameObject& floor = eng::create_object("Floor");
            // A box one unit high centred at -0.5 has its top at y = 0, the height at which the
            // player is built.
            floor.transform.local_position = {0.f, -0.5f, 0.f};
            floor.layer = content::layers::Ground;
            floor.add_component<eng::BoxCollider>(glm::vec3{200.f, 1.f, 200.f});
            rig = content::build_player(nullptr, {0.f, 0.f, 0.f});
        });
        player = rig.body->get_component<game::Player>();
        fpc = rig.body->get_component<game::FirstPersonController>();
        cc = rig.body->get_component<eng::CharacterController>();
        interactor = rig.body->get_component<game::FPSInteractor>();
        frames(5); // settle on the floor
    }
    // Input lives outside the World, so a stick left deflected would carry over into the next
    // test.
    void TearDown() override { eng::input::reset(); }

    void frames(int n) { w.run_frames(n); }
    glm::vec3 pos() const { return rig.body->transform.position(); }
    // One frame of look-pad drag.
    void drag(float x, float y) {
        // The deltas are queued before the frame runs, so that frame is the one that reads them.
        eng::input::add_axis_delta("Mouse X", x);
        eng::input::add_axis_delta("Mouse Y", y);
        frames(1);
    }

    eng::World w;
    content::PlayerRig rig;
    game::Player* player = nullptr;
    game::FirstPersonController* fpc = nullptr;
    eng::CharacterController* cc = nullptr;
    game::FPSInteractor* interactor = nullptr;
};

} // namespace player_test
