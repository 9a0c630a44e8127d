// A small stage for the side-job tools: a game manager in the levels mode
// whose current level counts the reports it gets, a main camera looking
// along +Z from eye height, and a player body under it.
#pragma once
#include "core_test_support.h"
#include "engine/graphics/camera.h"
#include "engine/input.h"
#include "engine/physics/collider.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/ilevels.h"
#include "game/player/player.h"

namespace sidejobs_test {

class CountingLevel : public eng::Component, public game::ILevels {
  public:
    int updates = 0;
    int anims = 0;
    void UpdateData() override { ++updates; }
    void ActiveMainCamera(bool) override {}
    void UiAnims() override { ++anims; }
    void OnBeginDrag() override {}
    void OnDragEnd() override {}
};

class ToolStage : public game_test::Fresh {
  protected:
    void SetUp() override {
        Fresh::SetUp();
        w().build([&] {
            eng::GameObject& manager = eng::create_object("GameManager");
            gm = &manager.add_component<game::GameManager>();
            gm->set_enabled(false); // awake only: no level start of its own
            level = &eng::create_object("Level").add_component<CountingLevel>();
            body = &eng::create_object("Player");
            player = &body->add_component<game::Player>();
            eng::GameObject& eye = eng::create_object("MainCamera", body);
            eye.tag = "MainCamera";
            eye.transform.set_position({0.f, 1.6f, 0.f});
            camera = &eye.add_component<eng::Camera>();
            build();
        });
        gm->currentLevel = level;
    }
    // Adds what a test needs to the stage (inside the build).
    virtual void build() {}

    // A box collider in front of the eye, `z` units ahead.
    eng::GameObject& box_ahead(std::string name, float z, eng::GameObject* parent = nullptr) {
        eng::GameObject& o = eng::create_object(std::move(name), parent);
        o.transform.set_position({0.f, 1.6f, z});
        o.add_component<eng::BoxCollider>(glm::vec3{0.6f, 0.6f, 0.05f});
        return o;
    }
    void hold(const char* key, bool down) { eng::input::set_key(key, down); }
    void look_away() { camera->game_object().transform.set_euler_angles({0.f, 90.f, 0.f}); }
    void look_ahead() { camera->game_object().transform.set_euler_angles({0.f, 0.f, 0.f}); }

    game::GameManager* gm = nullptr;
    CountingLevel* level = nullptr;
    eng::GameObject* body = nullptr;
    game::Player* player = nullptr;
    eng::Camera* camera = nullptr;
};

} // namespace sidejobs_test
