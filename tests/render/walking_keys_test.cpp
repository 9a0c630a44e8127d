// The player's walking keys and mouse look on level 2's forecourt, fed as
// SDL events the way the window gets them: a popup stops both until it
// closes, no walking key is left held, and a look sent while the nozzle
// flies to or from the hand still turns the view.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "../game/core_test_support.h"
#include "app/window/desktop_input.h"
#include "engine/input.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"
#include "game/equipment/fuel_nozzle.h"
#include "game/frontend/player_settings.h"
#include "game/player/first_person_controller.h"
#include "game/player/player.h"

using app::window::DesktopInput;

namespace {

SDL_Event key(SDL_Scancode sc, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    return e;
}

SDL_Event motion(int dx) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 700, e.motion.y = 400, e.motion.xrel = dx;
    return e;
}

SDL_Event right_button(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 700, e.button.y = 400;
    return e;
}

struct Forecourt : game_test::GameplayScene {
    DesktopInput input;
    game::FirstPersonController* fpc = nullptr;
    void SetUp() override {
        game_test::GameplayScene::SetUp();
        eng::ui::set_screen_size(1280, 720);
        input.set_view({1280, 720}, 1.f);
        start_level(2);
        for (int i = 0; i < 60 * 20 && !active("HUD/objectivesPopUp"); ++i)
            w().step(w().fixed_step);
        ASSERT_TRUE(active("HUD/objectivesPopUp"));
        find("HUD/objectivesPopUp/OK")->get_component<eng::ui::Button>()->on_click.invoke();
        steps(60);
        fpc = game::Player::Instance->get_component<game::FirstPersonController>();
    }
    // The window's frames: the capture decision, then one simulation step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            input.update_capture(true, false);
            input.before_step();
            w().step(w().fixed_step);
        }
    }
    void send(const SDL_Event& e) { input.handle(e, false, false); }
    glm::vec3 feet() const { return game::Player::Instance->transform().position(); }
    // How far the body goes in half a second.
    float walked() {
        const glm::vec3 from = feet();
        steps(30);
        return glm::length(glm::vec2(feet().x - from.x, feet().z - from.z));
    }
};

} // namespace

TEST_F(Forecourt, APopupStopsWalkingAndLookingUntilItCloses) {
    eng::GameObject& popup = *hud().objectivesPopUp;
    struct Case {
        const char* what;
        bool held_after; // W still down when the popup closes
    } cases[] = {{"let go during the popup", false}, {"held through the popup", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        send(key(SDL_SCANCODE_W, true));
        EXPECT_GT(walked(), 1.f) << "W walks in play";
        popup.set_active(true);
        steps(2);
        EXPECT_FALSE(input.pointer_captured()) << "the popup has the pointer";
        EXPECT_LT(walked(), 1e-3f) << "no walking under the popup";
        // A right-button drag still sends looks; they do not turn the body now.
        const float yaw = fpc->rotX;
        send(right_button(true));
        send(motion(40));
        steps(1);
        send(right_button(false));
        EXPECT_FLOAT_EQ(fpc->rotX, yaw) << "no looking under the popup";
        if (!c.held_after) send(key(SDL_SCANCODE_W, false));
        popup.set_active(false);
        steps(2);
        EXPECT_TRUE(input.pointer_captured());
        if (c.held_after)
            EXPECT_GT(walked(), 1.f) << "a key still held walks on";
        else
            EXPECT_LT(walked(), 1e-3f) << "a key let go under the popup is not stuck";
        send(key(SDL_SCANCODE_W, false));
        steps(2);
    }
}

// A walking key let go while a text field has the keys still stops.
TEST_F(Forecourt, AWalkingKeyLetGoWhileTypingDoesNotStick) {
    send(key(SDL_SCANCODE_D, true));
    EXPECT_GT(walked(), 1.f);
    auto& field = eng::create_object("nameField", find("HUD")).add_component<eng::ui::InputField>();
    field.focus();
    send(key(SDL_SCANCODE_D, false));
    eng::destroy(&field.game_object());
    steps(2);
    EXPECT_LT(walked(), 1e-3f);
}

// E on the nozzle (picking it up, then hanging it up): the body stands while
// it flies (half a second), but a mouse look sent meanwhile turns the view,
// and walking comes back when it lands.
TEST_F(Forecourt, ALookJustAfterEOnTheNozzleTurnsTheView) {
    steps(10);
    ASSERT_TRUE(input.pointer_captured());
    auto nozzles = w().find_objects_of_type<game::FuelNozzle>();
    ASSERT_FALSE(nozzles.empty());
    game::FuelNozzle& nozzle = *nozzles[0];
    // Beside its pump, facing west along the island: the hose reaches the walks.
    const glm::vec3 slot = nozzle.slot->transform.position();
    game::Player::Instance->transform().set_position({slot.x - 1.f, 0.25f, slot.z - 0.2f});
    game::Player::Instance->transform().set_rotation(eng::euler_to_quat({0.f, -90.f, 0.f}));
    steps(10);
    for (const char* what : {"picking it up", "hanging it up"}) {
        SCOPED_TRACE(what);
        const bool was_used = nozzle.used;
        nozzle.Interact(); // what E does with the nozzle in focus
        send(key(SDL_SCANCODE_W, true));
        steps(12); // 0.2 s into the flight
        ASSERT_FALSE(nozzle.ready) << "still flying";
        const float yaw = fpc->rotX;
        const glm::vec3 at = feet();
        send(motion(40));
        steps(2);
        EXPECT_GT(fpc->rotX - yaw, 1.f) << "the view turned";
        EXPECT_LT(glm::distance(feet(), at), 0.05f) << "standing still during the flight";
        for (int i = 0; i < 120 && !nozzle.ready; ++i)
            steps(1);
        ASSERT_TRUE(nozzle.ready);
        EXPECT_NE(nozzle.used, was_used);
        EXPECT_GT(walked(), 1.f) << "W held through the flight walks once it lands";
        send(key(SDL_SCANCODE_W, false));
        steps(30);
    }
}

// Every pixel of captured mouse motion turns the view by the same angle: the
// same 300 pixels sent as 1, 10 or 100 motion events, all before one frame or
// spread over 30 or 100, turn the body by one and the same yaw for a given
// sensitivity (no per-frame threshold eats small moves, no frame time scales
// them). At the lowest sensitivity 3 pixels a frame is a look below the
// threshold.
TEST_F(Forecourt, TheSameMouseMotionTurnsTheSameWhateverItsSplit) {
    steps(10);
    ASSERT_TRUE(input.pointer_captured());
    constexpr int kPixels = 300;
    for (float sensitivity : {1.f, game::PlayerSettings::kMinLook}) {
        input.set_look_settings(sensitivity, false);
        std::optional<float> expected;
        for (int events : {1, 10, 100})
            for (int frames : {1, 30, 100}) {
                if (frames > events) continue;
                SCOPED_TRACE(testing::Message() << "sensitivity " << sensitivity << ", " << events
                                                << " events over " << frames << " frames");
                const float yaw = fpc->rotX;
                for (int i = 0; i < events; ++i) {
                    send(motion(kPixels / events));
                    // Evenly over the frames: a frame after the events that end its share.
                    if ((i + 1) * frames / events != i * frames / events) steps(1);
                }
                steps(1);
                const float turned = fpc->rotX - yaw;
                if (!expected) expected = turned;
                EXPECT_GT(turned, 1.f);
                EXPECT_NEAR(turned, *expected, 0.01f); // float sums of 100 steps
            }
    }
    input.set_look_settings(1.f, false);
}
