// Fixtures of the shop tests: a small yard with a queue of three waiting
// points, a customer pool and a level that counts its reports; and helpers
// for the real gameplay scene's shop.
#pragma once
#include <string>
#include <vector>

#include "content/shop/characters.h"
#include "content/shop/shop.h"
#include "core_test_support.h"
#include "engine/nav/nav_shapes.h"
#include "engine/world.h"
#include "game/actors/ai_destination.h"
#include "game/actors/humanoid_ai.h"
#include "game/actors/pasenger_spawner.h"
#include "game/gameplay/ilevels.h"

namespace shop_test {

// A level that only counts what it is told.
class CountingLevel : public eng::Component, public game::ILevels {
  public:
    int reports = 0;
    void UpdateData() override { ++reports; }
    void ActiveMainCamera(bool) override {}
    void UiAnims() override {}
    void OnBeginDrag() override {}
    void OnDragEnd() override {}
};

// A 30 x 30 yard, the queue (points 0, 1, 2 from the back at z = 2, 4, 6),
// a game manager playing a CountingLevel, and a spawner whose start point
// is at (-8, 0, 0).
class ShopYard : public game_test::Fresh {
  protected:
    void build(const std::vector<content::CustomerSpec>& pool) {
        w().build([&] {
            auto& ground = eng::create_object("Ground");
            ground.transform.set_position({0, -0.5f, 0});
            ground.add_component<eng::NavWalkable>(glm::vec3(30, 1, 30));
            auto& queue = eng::create_object("Queue");
            queue.tag = "stay";
            for (int i = 0; i < 3; ++i) {
                auto& p = eng::create_object("WaitPoint" + std::to_string(i), &queue);
                p.transform.set_position({0, 0, 2.f + 2.f * static_cast<float>(i)});
                auto& d = p.add_component<game::AIDestination>();
                eng::Ref<game::AIDestination> ref = &d;
                d.onReached.add_authored([ref] { ref->Update_Positions(); });
                points.push_back(&d);
            }
            auto& level_obj = eng::create_object("Level");
            level = &level_obj.add_component<CountingLevel>();
            auto& gm_obj = eng::create_object("GameManager");
            auto& gm = gm_obj.add_component<game::GameManager>();
            gm.testLevel = true;
            gm.levels = {&level_obj};
            auto& root = eng::create_object("People");
            spawner = &content::build_customer_spawner(root, "Spawner", {-8.f, 0.f, 0.f}, pool);
        });
        run(0.1);
    }
    game::HumanoidAI& ai(size_t i) { return *spawner->humanoidAI[i]; }
    // Runs until `done` holds (at most `seconds`); true when it did.
    template <class F> bool run_until(F done, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            if (done()) return true;
            w().step(1.f / 60.f);
        }
        return done();
    }
    std::vector<bool> fills() const {
        std::vector<bool> out;
        for (auto* p : points)
            out.push_back(p->fill);
        return out;
    }

    std::vector<game::AIDestination*> points;
    CountingLevel* level = nullptr;
    game::pasenger_Spawner* spawner = nullptr;
};

} // namespace shop_test
