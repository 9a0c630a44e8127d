// The nozzle's flights and hose, and the fuel cap's checks, at pump 1.
#include <glm/gtx/norm.hpp>

#include <cmath>

#include "engine/transform.h"
#include "game/equipment/fill_key.h"
#include "game/player/first_person_controller.h"
#include "game/player/fps_interactor.h"
#include "game/player/player_input.h"
#include "refuel_fixture.h"

namespace refuel_test {
namespace {

using NozzleAndCap = StationScene;

TEST_F(NozzleAndCap, UsingTheCapWithTheNozzleInItsHolderOnlyShowsAMessage) {
    game::Car& car = car_at_pump(20.f);
    ASSERT_TRUE(car.fuelTank->game_object().active_self());
    run_until([] { return false; }, 0.1);
    EXPECT_FALSE(car.outliner->enabled()) << "E does nothing on the car yet: it is not outlined";
    EXPECT_EQ(car.fuelTank->gasStation.get(), &lane());
    car.fuelTank->Interact();
    EXPECT_EQ(hud().messageText->text, "Pick up the Nozzle first.");
    run_until([] { return false; }, 1.0);
    EXPECT_FALSE(nozzle().used);
    EXPECT_TRUE(nozzle().ready);
    EXPECT_FALSE(panel().interfaceGO->active_self());
    EXPECT_TRUE(game::Player::Instance->input->enabled());
    // Done as asked: the message goes when the panel opens (it would lie under it).
    car.fuelTank->Interact();
    ASSERT_TRUE(hud().messageBox->active_self());
    pick_up();
    insert(car);
    EXPECT_FALSE(hud().messageBox->active_self());
}

// The fill key before the nozzle is in the car says what comes first; with
// free hands, and once the panel is open, it says nothing of the kind.
TEST_F(NozzleAndCap, TheFillKeyWithTheNozzleInHandSaysToPutItInTheCapFirst) {
    game::Car& car = car_at_pump(20.f);
    auto press_fill = [&] {
        hud().messageText->text.clear();
        eng::input::set_key("Fill", true);
        run_until([] { return false; }, 0.1);
        eng::input::set_key("Fill", false);
        run_until([] { return false; }, 0.1);
        return hud().messageText->text;
    };
    EXPECT_EQ(press_fill(), "") << "hands free";
    pick_up();
    EXPECT_EQ(press_fill(), game::FillKey::kCapFirst);
    EXPECT_FALSE(panel().interfaceGO->active_self());
    insert(car);
    EXPECT_EQ(press_fill(), "") << "in the car, the key fills";
    EXPECT_GT(panel().currentFuel, 0.f);
}

// The prompt under the dot says what E does now: pick the nozzle up, then hang it back up.
TEST_F(NozzleAndCap, ThePromptSaysWhatTheKeyDoesWithTheNozzle) {
    EXPECT_EQ(game::shown_name(nozzle()), "Nozzle");
    pick_up();
    EXPECT_EQ(game::shown_name(nozzle()), "Hang up nozzle");
    wait_out_double_press();
    nozzle().Interact();
    ASSERT_TRUE(run_until([&] { return !nozzle().used && nozzle().ready; }, 2.0));
    EXPECT_EQ(game::shown_name(nozzle()), "Nozzle");
}

// At the single lane of the first refuelling level the dot near is enough
// too: the nozzle a little off the dot, then, with it in hand, the cap low
// in the view; E uses each. Not with no car waiting, nor far off.
TEST_F(NozzleAndCap, AtOneLaneTheNozzleAndTheCapAnswerNearTheDot) {
    game::Player& p = *game::Player::Instance;
    game::FirstPersonController& fpc = *p.controller;
    game::FPSInteractor& in = *p.interactor;
    auto look = [&](glm::vec3 at, float yaw_off, float pitch_off) {
        const glm::vec3 eye = in.mainCamera->transform().position();
        const glm::vec3 d = glm::normalize(at - eye);
        fpc.rotX = glm::degrees(std::atan2(d.x, d.z)) + yaw_off;
        fpc.rotY = glm::degrees(std::asin(d.y)) + pitch_off;
        p.transform().set_rotation(eng::euler_to_quat({0.f, fpc.rotX, 0.f}));
        fpc.cameraRoot->transform.local_rotation = eng::euler_to_quat({-fpc.rotY, 0.f, 0.f});
        run_until([] { return false; }, 10.0 / 60.0);
        return in.currentInteractable ? in.currentInteractable.component()->game_object().name
                                      : std::string();
    };
    p.transform().set_position({-2.7f, 0.25f, -2.0f}); // the car's side of pump 1, west of it
    run_until([] { return false; }, 0.1);
    const glm::vec3 hung = nozzle().game_object().transform.position();
    EXPECT_EQ(look(hung, 10.f, 0.f), "") << "no car waits: only under the dot";
    EXPECT_EQ(look(hung, 0.f, 0.f), "Nozzle");
    game::Car& car = car_at_pump(20.f);
    EXPECT_EQ(look(hung, 10.f, 0.f), "Nozzle");
    EXPECT_EQ(look(hung, 40.f, 0.f), "");
    look(hung, 10.f, 0.f);
    in.InteractWithCurrentInteractable();
    ASSERT_TRUE(run_until([&] { return nozzle().in_hand(); }, 2.0));
    const glm::vec3 cap = car.fuelTank->game_object().transform.position();
    EXPECT_EQ(look(cap, 0.f, 70.f), "") << "far above the cap";
    EXPECT_EQ(look(cap, 0.f, 45.f), "") << "the cap under the view's bottom edge";
    EXPECT_EQ(look(cap, 0.f, 25.f), "FuelCap");
    in.InteractWithCurrentInteractable();
    EXPECT_TRUE(run_until([&] { return panel().interfaceGO->active_self(); }, 2.0));
}

TEST_F(NozzleAndCap, TheStockMustCoverTheDemand) {
    struct Case {
        float stock;
        bool inserts;
    } cases[] = {{29.9f, false}, {30.f, true}};
    // The two stocks bracket a demand of 30: 29.9 is refused and exactly 30 is accepted, so
    // equality counts as enough.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stock);
        prefs().set_float("gas", c.stock);
        // The refusal text from the first case would otherwise still be there when the second case
        // expects an empty message.
        hud().messageText->text.clear();
        game::Car& car = car_at_pump(30.f);
        pick_up();
        car.fuelTank->Interact();
        run_until([] { return false; }, 1.0);
        EXPECT_EQ(panel().interfaceGO->active_self(), c.inserts);
        EXPECT_EQ(hud().messageText->text, c.inserts ? "" : "You don't have enough fuel.");
        if (!c.inserts) {
            EXPECT_TRUE(nozzle().used); // still in the hand
            // A refusal leaves the nozzle in the hand and the car at the pump, so both are cleared
            // away before the next case.
            nozzle().Interact();        // put it back
            run_until([&] { return !nozzle().used; }, 2.0);
            spawner().RemoveSpawn(&car.game_object());
            run_until([] { return false; }, 0.1);
        }
    }
}

// Both flights hold the walking (the view still turns, see the walking keys
// test) and the focus; landing frees both.
TEST_F(NozzleAndCap, FlightsHoldThePlayerStillAndTheNozzleCannotBeFocusedMeanwhile) {
    game::Player& player = *game::Player::Instance;
    nozzle().Interact();
    EXPECT_FALSE(nozzle().IsReady());
    EXPECT_FALSE(nozzle().used);
    EXPECT_TRUE(player.input->enabled()) << "the view still turns";
    EXPECT_TRUE(player.input->walkingHeld);
    EXPECT_FALSE(player.interactor->detect);
    run_until([&] { return nozzle().ready; }, 2.0);
    EXPECT_TRUE(nozzle().used);
    EXPECT_FALSE(nozzle().nozzle->active_self());
    EXPECT_TRUE(nozzle().nozzleInHand->active_self());
    EXPECT_TRUE(player.input->enabled());
    EXPECT_FALSE(player.input->walkingHeld);
    EXPECT_TRUE(player.interactor->detect);
    EXPECT_FALSE(find("PointHud")->active_self()); // the pointer goes when the nozzle is taken

    // E pressed twice: the second, just after the nozzle reached the hand,
    // keeps it there; once the guard has run out E hangs it up.
    run_until([] { return false; }, game::FuelNozzle::kDoublePressGuard - 0.2);
    nozzle().Interact();
    EXPECT_TRUE(nozzle().in_hand()) << "a double press keeps the nozzle in the hand";
    EXPECT_TRUE(nozzle().nozzleInHand->active_self());
    EXPECT_FALSE(player.input->walkingHeld);
    wait_out_double_press();
    nozzle().Interact(); // in the hand: back to the holder
    EXPECT_FALSE(nozzle().ready);
    EXPECT_TRUE(nozzle().used);
    EXPECT_TRUE(nozzle().nozzle->active_self());
    EXPECT_TRUE(player.input->walkingHeld);
    EXPECT_FALSE(player.interactor->detect);
    run_until([&] { return nozzle().ready; }, 2.0);
    EXPECT_FALSE(player.input->walkingHeld);
    EXPECT_TRUE(player.interactor->detect);
    EXPECT_FALSE(nozzle().used);
    EXPECT_EQ(nozzle().nozzle->parent(), nozzle().slot.get());
    EXPECT_LT(glm::distance(nozzle().nozzle->transform.position(), nozzle().slot->transform.position()),
              1e-3f);
}

// 4.85 and 5.1 lie on either side of the 5 unit limit. The body is moved directly, so walking
// speed plays no part.
TEST_F(NozzleAndCap, CarryingTheNozzle5UnitsFromItsHolderPutsItBack) {
    pick_up();
    game::Player& player = *game::Player::Instance;
    eng::GameObject& model = *nozzle().nozzle;
    const glm::vec3 slot = nozzle().slot->transform.position();
    // Moves the body so that the nozzle in the hand is `d` units from the holder.
    auto place = [&](float d) {
        // The gap between the nozzle model and the body, taken before the move so that the body
        // can be placed to bring the nozzle to the target.
        glm::vec3 offset = model.transform.position() - player.transform().position();
        glm::vec3 dir = glm::normalize(glm::vec3(-1.f, 0.f, 0.6f));
        glm::vec3 target = slot + dir * d;
        player.transform().set_position(target - offset);
        // the hand keeps its height; correct along the direction for the exact distance
        for (int i = 0; i < 4; ++i) {
            float now = glm::distance(model.transform.position(), slot);
            // Each pass shifts the body by the error that remains: wanting 4.85 and measuring 4.80
            // moves it 0.05 further out along dir.
            player.transform().translate(dir * (d - now));
        }
    };
    place(4.85f);
    w().step(w().fixed_step);
    EXPECT_TRUE(nozzle().used);
    EXPECT_TRUE(nozzle().ready);
    place(5.1f);
    w().step(w().fixed_step);
    // ready drops as soon as the flight starts, so one step is enough to see it; used follows on
    // landing.
    EXPECT_FALSE(nozzle().ready); // flying home
    run_until([&] { return nozzle().ready; }, 2.0);
    EXPECT_FALSE(nozzle().used);
}

TEST_F(NozzleAndCap, TheNozzleFliesIntoTheCapAndStaysUntilTheSale) {
    game::Car& car = car_at_pump(15.f);
    pick_up();
    car.fuelTank->Interact();
    EXPECT_FALSE(game::Player::Instance->input->enabled());
    // The panel opens only after the nozzle's flight to the cap, so the checks below wait for it.
    // The player stays frozen from the flight until the sale brings the nozzle home.
    run_until([&] { return panel().interfaceGO->active_self(); }, 2.0);
    EXPECT_EQ(nozzle().nozzle->parent(), car.fuelTank->point.get());
    EXPECT_TRUE(car.fuelingCamera->active_self());
    EXPECT_FALSE(hud().controls->active_self());
    EXPECT_FALSE(hud().gameplay->active_self());
    EXPECT_EQ(panel().gasStation.get(), &lane());
    EXPECT_FLOAT_EQ(panel().requiredFuel, 15.f);
    EXPECT_FALSE(game::Player::Instance->input->enabled()); // frozen during the whole refuelling
    // Letting go at the demand ends the refuelling, and the nozzle's return then gives the player
    // back the controls.
    pump_to(15.f);
    panel().Fill(false);
    run_until([&] { return !nozzle().used && nozzle().ready; }, 5.0);
    EXPECT_TRUE(game::Player::Instance->input->enabled());
}

} // namespace
} // namespace refuel_test
