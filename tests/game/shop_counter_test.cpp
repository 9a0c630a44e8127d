// The shop counter in the gameplay scene: the shelf answers requests (and
// only requests), the scale sells what the player carries, and props travel
// to the hand and onto their places, counted by a prop-placing level.
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "game/actors/car.h"
#include "game/actors/car_spawner.h"
#include "game/core/save_manager.h"
#include "game/equipment/bakery_products.h"
#include "game/equipment/product_interaction.h"
#include "game/equipment/props_picker.h"
#include "game/equipment/props_pos.h"
#include "game/equipment/weight_machine.h"
#include "game/levels/props_place.h"
#include "shop_fixture.h"

namespace shop_test {
namespace {

// Compared as a whole string, so the wording and spelling here must match the game's text exactly.
constexpr const char* kNoRequest = "non of the Customer Requested Any Product";

// Drives the real counter by calling Interact directly and reads the result from the hand, the HUD
// and the balance. Requests are written straight into the spawner made by open_shop, so no
// customer has to walk up and ask.
class ShopCounter : public game_test::GameplayScene {
  protected:
    // A level without customers of its own, and a spawner to carry requests.
    void open_shop(int level = 4) {
        start_level(level);
        auto& holder = eng::create_object("TestSpawner");
        spawner = &holder.add_component<game::pasenger_Spawner>();
        // Gives the new spawner time to start before a test puts a request into it.
        run(0.05);
    }
    game::ProductInteraction& shelf(const std::string& name) {
        return *find("World/ShopInterior/Shelves/" + name)->get_component<game::ProductInteraction>();
    }
    game::weightMachine& scale() { return *find("WeighingMachine")->get_component<game::weightMachine>(); }
    game::propsPos& carry() { return *game::propsPos::Instance; }
    bool alerted() { return active("HUD/shared/product_Alert"); }
    std::string alert_text() { return hud().product_Alert_Text->text; }
    // The alert and its text outlast the call that raised them, so both are reset before a check
    // that expects silence or a fresh message.
    void clear_alert() {
        hud().product_Alert->set_active(false);
        hud().product_Alert_Text->text.clear();
    }
    game::pasenger_Spawner* spawner = nullptr;
};

// Whatever the player takes from a shelf is seen in the hand: the whole of
// it in front of the eye and its middle in the view, once it has come to the
// hand, also when the view has turned while it flew.
TEST_F(ShopCounter, EveryProductTakenIsSeenInTheHand) {
    open_shop();
    eng::GameObject* eye = find("Player")->find("CameraRoot/MainCamera");
    ASSERT_TRUE(eye);
    auto* camera = eye->get_component<eng::Camera>();
    for (const char* item :
         {"Cola_1", "Chips_1", "Bread_1", "Water_1", "Juice_1", "Croissant_1", "Donut_1"}) {
        SCOPED_TRACE(item);
        game::ProductInteraction& shelf_item = shelf(item);
        eng::GameObject* product = shelf_item.product.get();
        // Within reach of the item, as the player takes it.
        const glm::vec3 at = shelf_item.game_object().transform.position();
        const bool back_shelf = at.z > 12.8f;
        eng::GameObject* body = find("Player");
        body->transform.set_position(back_shelf ? glm::vec3(at.x, 0.f, at.z - 1.2f)
                                                : glm::vec3(at.x - 1.2f, 0.f, at.z));
        body->transform.set_local_euler_angles({0.f, back_shelf ? 0.f : 90.f, 0.f});
        eng::GameObject* pivot = body->find("CameraRoot");
        pivot->transform.set_local_euler_angles({at.y < 0.8f ? 45.f : 0.f, 0.f, 0.f}); // down to a low shelf
        run(0.05);
        spawner->requestedProduct = product->name;
        shelf_item.Interact();
        run(0.1);
        pivot->transform.set_local_euler_angles({0.f, 0.f, 0.f}); // and up again as it flies
        run(2.0);
        ASSERT_EQ(carry().objectPlace.get(), product);
        int corners = 0;
        for (eng::MeshRenderer* m : product->get_components_in_children<eng::MeshRenderer>()) {
            ASSERT_TRUE(m->drawn());
            const glm::mat4 box = m->game_object().transform.world_matrix() * m->shape_matrix();
            for (int c = 0; c < 8; ++c) {
                const glm::vec3 local{c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f};
                const glm::vec3 v = camera->world_to_viewport(glm::vec3(box * glm::vec4(local, 1.f)));
                ++corners;
                EXPECT_GT(v.z, camera->near_clip + 0.02f) << "too near the eye";
            }
            // Its middle in the view (its bottom may hang below the frame).
            const glm::vec3 mid = camera->world_to_viewport(glm::vec3(box * glm::vec4(0.f, 0.f, 0.f, 1.f)));
            EXPECT_TRUE(mid.x > 0.f && mid.x < 1.f && mid.y > 0.f && mid.y < 1.f) << mid.x << ", " << mid.y;
        }
        EXPECT_GT(corners, 0);
        carry().objectPlace = nullptr;
        product->set_active(false);
    }
}

TEST_F(ShopCounter, TheShelfGivesOnlyWhatTheCustomerAsksFor) {
    open_shop();
    struct Case {
        const char* request;
        const char* take;
        bool taken;
        const char* alert;
    } cases[] = {{"", "Cola_1", false, kNoRequest},
                 {"Cola", "Bread_1", false, "The customer wants Cola, not Bread."},
                 {"Cola", "Cola_1", true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.request) + " / " + c.take);
        clear_alert();
        spawner->requestedProduct = c.request;
        shelf(c.take).Interact();
        run(0.05);
        EXPECT_EQ(alerted(), !c.taken);
        EXPECT_EQ(alert_text(), c.alert);
        EXPECT_EQ(carry().objectPlace.get() == shelf(c.take).product.get(), c.taken);
        EXPECT_EQ(spawner->requestedProduct, c.taken ? "" : c.request);
        EXPECT_EQ(shelf(c.take).game_object().get_component<eng::BoxCollider>()->enabled(), !c.taken);
    }
    // The request is answered: a second cola is not given for it.
    clear_alert();
    shelf("Cola_2").Interact();
    EXPECT_EQ(alert_text(), kNoRequest);
    EXPECT_EQ(carry().objectPlace.get(), shelf("Cola_1").product.get());
}

TEST_F(ShopCounter, OnTheBusLevelTheRequestComesFromTheBusAndAWrongProductSaysWhatIsWanted) {
    start_level(5);
    run(2.3);
    hud().objectivesPopUp->find("OK")->get_component<eng::ui::Button>()->simulate_click();
    run(0.5);
    game::Car* bus = game::CarSpawner::Instance->spawns.at(0)->get_component<game::Car>();
    ASSERT_EQ(bus->game_object().name, "Bus");
    bus->requestProduct = "Chips";
    shelf("Cola_1").Interact();
    EXPECT_EQ(alert_text(), "The passenger wants Chips, not Cola.");
    EXPECT_FALSE(carry().objectPlace);
    shelf("Chips_1").Interact();
    EXPECT_EQ(carry().objectPlace.get(), shelf("Chips_1").product.get());
    EXPECT_EQ(bus->requestProduct, "");
    shelf("Bread_1").Interact();
    EXPECT_EQ(alert_text(), kNoRequest);
}

TEST_F(ShopCounter, TheScaleWantsAProductInHand) {
    open_shop();
    scale().Interact();
    EXPECT_EQ(alert_text(), "Please Select any product First");
    EXPECT_FALSE(scale().product);
}

// A product priced 12.5 pays 12 and the tip of 2 through the sale's two
// cash calls (the saved balance takes the price, the game manager's adds the
// tip): once, as the badge shows, not the price a second time.
TEST_F(ShopCounter, ASaleTwoSecondsAfterWeighingPaysThePriceInWholeUnitsAndTheTip) {
    open_shop();
    auto& customer = eng::create_object("Customer");
    customer.transform.set_position({-4.6f, 0.f, 11.45f});
    // The current customer is the one the sold product floats to, so the sale needs somebody
    // standing at the counter.
    spawner->CurrentAi = &customer.add_component<game::HumanoidAI>();
    spawner->requestedProduct = "Cola";
    game::ProductInteraction& cola = shelf("Cola_1");
    // A price with a fraction shows both treatments: the scale displays 12.5, while the balance
    // receives 12.
    cola.product->get_component<game::bakeryProducts>()->price = 12.5f;
    cola.Interact();
    run(0.5);
    const int before = game::SaveManager::Instance().Cash();
    scale().Interact();
    EXPECT_EQ(scale().price->text, "12.5");
    // The product leaves the hand at weighing, about two seconds before the money comes.
    EXPECT_FALSE(carry().objectPlace);
    // Checks at 1.9 s and 2.1 s enclose the two-second delay.
    run(1.9);
    EXPECT_EQ(game::SaveManager::Instance().Cash(), before);
    run(0.2);
    EXPECT_EQ(game::SaveManager::Instance().Cash(), before + 12 + 2);
    EXPECT_EQ(dm().GetCash(), before + 12 + 2);
    EXPECT_EQ(hud().currencyTexts[0]->text, std::to_string(before + 14));
    // Price and tip are shown apart here, while the currency label above shows their sum, 14 more
    // than before.
    EXPECT_EQ(hud().earnedTotalCashText->text, "+12");
    EXPECT_EQ(hud().earnedTipText->text, "+2 tip");
    EXPECT_EQ(scale().price->text, "0");
    // It floats to the customer and is gone 0.34 s after it left the scale.
    eng::Ref<eng::GameObject> sold = cola.product.get();
    EXPECT_GT(glm::distance(sold->transform.position(), scale().pointOfPlace->transform.position()), 0.01f);
    run(0.5);
    EXPECT_FALSE(sold);
}

// What is put on the scale is seen there while it is weighed: it leaves the
// hand (also when the view turns meanwhile), lies upright on the plate, and
// goes with the sale, to the customer or, with nobody waiting, at once.
TEST_F(ShopCounter, TheProductWeighedLiesOnThePlateUntilTheSale) {
    open_shop();
    // At the counter, facing the scale, as the player serves.
    eng::GameObject* body = find("Player");
    const glm::vec3 scale_at = scale().game_object().transform.position();
    body->transform.set_position({scale_at.x, 0.f, scale_at.z - 1.1f});
    body->transform.set_local_euler_angles({0.f, 0.f, 0.f});
    eng::GameObject* pivot = body->find("CameraRoot");
    ASSERT_TRUE(pivot);
    for (const bool customer_waits : {true, false}) {
        SCOPED_TRACE(customer_waits ? "a customer waits" : "nobody waits");
        eng::GameObject* customer = nullptr;
        if (customer_waits) {
            customer = &eng::create_object("Customer");
            customer->transform.set_position({-4.6f, 0.f, 11.45f});
            spawner->CurrentAi = &customer->add_component<game::HumanoidAI>();
        } else {
            spawner->CurrentAi = nullptr;
        }
        game::ProductInteraction& item = shelf(customer_waits ? "Cola_1" : "Chips_1");
        spawner->requestedProduct = customer_waits ? "Cola" : "Chips";
        item.Interact();
        run(0.6);
        eng::Ref<eng::GameObject> product = item.product.get();
        ASSERT_EQ(carry().objectPlace.get(), product.get());
        pivot->transform.set_local_euler_angles({35.f, 0.f, 0.f}); // down at the counter
        run(0.05);
        scale().Interact();
        pivot->transform.set_local_euler_angles({-10.f, 0.f, 0.f}); // and away while it glides
        run(1.2);
        const glm::vec3 plate = scale().pointOfPlace->transform.position();
        const glm::vec3 at = product->transform.position();
        EXPECT_LT(glm::length(glm::vec2(at.x - plate.x, at.z - plate.z)), 0.1f) << "not over the plate";
        EXPECT_NEAR(at.y, plate.y, 0.1f) << "not on the plate";
        EXPECT_GT(glm::dot(product->transform.up(), glm::vec3(0.f, 1.f, 0.f)), 0.99f) << "not upright";
        for (eng::MeshRenderer* m : product->get_components_in_children<eng::MeshRenderer>())
            EXPECT_TRUE(m->drawn());
        // Still there just before the sale.
        run(0.6);
        EXPECT_LT(glm::distance(product->transform.position(), plate), 0.15f);
        run(0.5);
        if (customer_waits) {
            EXPECT_GT(glm::distance(product->transform.position(), plate), 0.01f) << "stayed on the scale";
        }
        run(0.5);
        EXPECT_FALSE(product);
        if (customer) eng::destroy(customer);
        run(0.1);
    }
}

TEST_F(ShopCounter, SendingACustomerAwayUnservedCostsTwentyOnce) {
    open_shop();
    const int before = game::SaveManager::Instance().Cash();
    scale().removeCash();
    // Charged twice, the balance would be 40 lower.
    EXPECT_EQ(game::SaveManager::Instance().Cash(), before - 20);
    EXPECT_EQ(hud().currencyTexts[0]->text, std::to_string(before - 20));
    EXPECT_EQ(scale().price->text, "0");
}

// Three props and their places, played by a prop-placing level.
class PropPlacing : public ShopCounter {
  protected:
    void SetUp() override {
        ShopCounter::SetUp();
        open_shop();
        eng::GameObject& player = *find("World/Player");
        const glm::vec3 at = player.transform.position();
        w().build([&] {
            auto& level_obj = eng::create_object("PropsLevel");
            level = &level_obj.add_component<game::PropsPlace>();
            level->propsPick = true;
            // Three props against a total of two: the level completes on the placement after the
            // counter has reached its total.
            level->totalMissions = 2;
            for (int i = 0; i < 3; ++i) {
                const std::string name = "Box" + std::to_string(i + 1);
                auto& shown = eng::create_object(name + "Display", &level_obj);
                // The displays stand 1, 2 and 3 units to the player's side and 2 units in front
                // along z; the places lie at the same x, 2 units behind.
                shown.transform.set_position(at + glm::vec3(1.f + i, 1.f, 2.f));
                shown.add_component<eng::BoxCollider>(glm::vec3(0.3f));
                auto& picker = shown.add_component<game::propsPicker>();
                auto& prop = eng::create_object(name, &level_obj);
                prop.transform.set_position(shown.transform.position());
                // The prop that is carried starts hidden. The player first sees the display
                // object, which holds the picker and its collider.
                prop.set_active(false);
                picker.mainObject = &prop;
                pickers.push_back(&picker);
                auto& spot = eng::create_object(name + "Place", &level_obj);
                spot.transform.set_position(at + glm::vec3(1.f + i, 1.f, -2.f));
                spot.add_component<eng::BoxCollider>(glm::vec3(0.4f));
                auto& place = spot.add_component<game::PropMainPlace>();
                // The place is tied to its prop by this name alone, so it must equal the name
                // given to the prop object above.
                place.nameObject = name;
                place.target = &eng::create_object("Spot", &spot);
                places.push_back(&place);
            }
        });
        // Puts this level in place of the one open_shop started, so that placements are counted
        // here.
        gm().currentLevel = level;
        run(0.05);
    }
    game::PropsPlace* level = nullptr;
    std::vector<game::propsPicker*> pickers;
    std::vector<game::PropMainPlace*> places;
};

TEST_F(PropPlacing, PlacesWantTheirOwnPropAndTheThirdPlacementOfTwoMissionsCompletes) {
    places[0]->Interact();
    EXPECT_EQ(alert_text(), "Please Get the Object First");

    pickers[0]->Interact();
    // Allows the prop's flight to the hand to finish; the place needs a prop that has arrived.
    run(1.5);
    ASSERT_EQ(carry().objectPlace.get(), pickers[0]->mainObject.get());
    // A second pick while carrying does nothing.
    pickers[1]->Interact();
    run(0.5);
    EXPECT_FALSE(pickers[1]->startMove);
    EXPECT_EQ(carry().objectPlace.get(), pickers[0]->mainObject.get());
    // The wrong place: the wrong-place pop-up, and the prop stays in hand.
    places[1]->Interact();
    run(0.5);
    EXPECT_TRUE(hud().propsPlaceObject->active_self());
    EXPECT_FALSE(places[1]->startMove);
    EXPECT_EQ(carry().objectPlace.get(), pickers[0]->mainObject.get());

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The first box is still in the hand from the steps above, so only the second and third
        // are picked up here.
        if (i > 0) {
            pickers[static_cast<size_t>(i)]->Interact();
            run(1.5);
        }
        places[static_cast<size_t>(i)]->Interact();
        run(1.5);
        EXPECT_FALSE(carry().objectPlace);
        // A placed prop becomes a child of its place, and the hand is free for the next pick.
        EXPECT_EQ(pickers[static_cast<size_t>(i)]->mainObject->parent(),
                  &places[static_cast<size_t>(i)]->game_object());
        EXPECT_EQ(hud().completed, i == 2);
        // The counter reads 1, 2, 2. After the second placement it equals the total but the level
        // goes on; the third completes it without counting further.
        EXPECT_EQ(level->missionCounter, std::min(i + 1, 2));
    }
}

} // namespace
} // namespace shop_test

namespace shop_test {
namespace {

// The shelves are in every level's shop; only where the shop sells does a
// product offer itself to E (elsewhere E would answer nothing).
TEST_F(ShopCounter, ProductsOfferThemselvesOnlyWhereTheShopSells) {
    const struct {
        int level;
        bool sells;
    } cases[] = {{5, true}, {9, false}, {10, false}, {12, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        start_level(c.level);
        run(3.0);
        EXPECT_EQ(shelf("Bread_1").IsReady(), c.sells);
    }
}

} // namespace
} // namespace shop_test
