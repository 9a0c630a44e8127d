// The bus passengers of level 5 in the gameplay scene: wherever the player
// waits between the sales, every passenger walks up to the counter in time
// and is counted as soon as their product is on the scale; the third sale
// completes the level.
#include "content/shop/shop.h"
#include "content/shop/shop_guide.h"
#include "engine/ui/button.h"
#include "game/actors/humanoid_ai.h"
#include "game/actors/pasenger_spawner.h"
#include "game/equipment/product_interaction.h"
#include "game/equipment/weight_machine.h"
#include "game/levels/level_05_bus_passengers.h"
#include "shop_fixture.h"

namespace shop_test {
namespace {

class BusQueue : public game_test::GameplayScene {
  protected:
    game::ProductInteraction& shelf(const std::string& name) {
        return *find("World/ShopInterior/Shelves/" + name)->get_component<game::ProductInteraction>();
    }
    game::weightMachine& scale() { return *find("WeighingMachine")->get_component<game::weightMachine>(); }
    game::Bus_Pasengers& level() {
        return *gm().currentLevel.component()->get_component<game::Bus_Pasengers>();
    }
    void put_player(glm::vec3 at) { find("Player")->transform.set_position(at); }
    // Runs until the shop's request is `want` (at most `seconds`); the time it took.
    double until_request(const std::string& want, double seconds) {
        double t = 0;
        for (; t < seconds && content::ShopGuide::current_request() != want; t += 1.0 / 60.0)
            w().step(1.f / 60.f);
        return t;
    }
};

// The head of the queue is behind the counter; the player may wait in front
// of it, at the scale, in the doorway, behind the counter or in the aisle
// by the back shelf while the next passengers walk in past them. Each one
// stands at the head and asks within 12 s of the sale before (the sale
// takes 2.5 s, the walk from the queue outside a few more); nobody walks on
// the spot short of a point.
TEST_F(BusQueue, EveryPassengerReachesTheCounterWhereverThePlayerWaits) {
    struct Place {
        const char* name;
        glm::vec3 at;
    } places[] = {{"in front of the counter", {-4.6f, 0.f, 11.3f}},
                  {"at the scale", {-3.3f, 0.f, 11.4f}},
                  {"in the doorway", content::shop_layout::kDoor},
                  {"behind the counter", content::shop_layout::kBehindCounter},
                  {"in the aisle", {-8.f, 0.f, 11.5f}},
                  {"outside by the queue", {-9.f, 0.f, 7.5f}}};
    const char* wants[] = {"Cola", "Chips", "Bread"};
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        world = std::make_unique<eng::World>();
        start_level(5);
        run(2.3);
        find("HUD/objectivesPopUp/OK")->get_component<eng::ui::Button>()->simulate_click();
        put_player(place.at);
        // The first comes off the bus; the others come after a sale each.
        double limit = 30.0;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(wants[i]);
            const double took = until_request(wants[i], limit);
            ASSERT_EQ(content::ShopGuide::current_request(), wants[i]) << "after " << took << " s";
            game::HumanoidAI* head = game::pasenger_Spawner::Instance->CurrentAi.get();
            ASSERT_TRUE(head);
            glm::vec3 off = head->game_object().transform.position() - content::shop_layout::kQueue[2];
            off.y = 0.f;
            EXPECT_LT(glm::length(off), 0.5f);
            // Sold as the player does: from the shelf onto the scale, back to the place.
            shelf(std::string(wants[i]) + "_1").Interact();
            run(0.5);
            scale().Interact();
            put_player(place.at);
            // Counted at once; paid two seconds later.
            run(0.1);
            const std::string count = "Passengers " + std::to_string(i + 1) + "/3";
            EXPECT_EQ(level().progress_text().rfind(count, 0), 0u) << level().progress_text();
            limit = 12.0;
        }
        run(3.0);
        EXPECT_TRUE(hud().completed);
    }
}

} // namespace
} // namespace shop_test
