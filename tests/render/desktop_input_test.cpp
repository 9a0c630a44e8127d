// Desktop controls reach the game through the same widgets and input axes
// as touches: keys, mouse, and game controller events fed as SDL events.
// No window needed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "../game/core_test_support.h"
#include "app/window/desktop_input.h"
#include "app/window/focus_label.h"
#include "app/window/key_bindings.h"
#include "app/window/key_targets.h"
#include "engine/graphics/camera.h"
#include "engine/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/stack_layer.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "game/equipment/pc.h"
#include "game/player/fps_interactor.h"
#include "game/player/player.h"
#include "platform/ad_card.h"
#include "platform/ads.h"
#include "platform/device.h"

using app::window::DesktopInput;

namespace {

// Feeds hand-made SDL events to DesktopInput and reads back what the game would see: axes and
// virtual keys in eng::input, clicks and holds on widgets, key badges and the capture of the
// mouse. An event goes through handle, then before_step or a world step carries it into the frame,
// and only then are axes read. Bare-HUD tests create just the widgets whose names the key bindings
// look up; the scene tests play a real level with the same events. Input and touch-control state
// outlive a single event, so tests release what they press.
SDL_Event key_event(SDL_Scancode sc, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat;
    return e;
}

// The position is in window pixels with y downwards, as SDL gives it, so the centre of a widget's
// screen_rect can be passed straight in.
SDL_Event mouse_button(Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x, e.button.y = y;
    return e;
}

// Position and relative movement are set apart, so a test can choose either: click_at moves the
// pointer with no drag, and look_x repeats one position with 12 px of movement.
SDL_Event mouse_motion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = y, e.motion.xrel = dx, e.motion.yrel = dy;
    return e;
}

// A HUD with nothing on it but a canvas. Keys find their controls by object name, so a test
// decides what a key can reach by the names it creates.
struct Controls : ::testing::Test {
    eng::World world;
    DesktopInput input;
    eng::GameObject* canvas = nullptr;
    int interact_clicks = 0, pause_clicks = 0, resume_clicks = 0;

    void SetUp() override {
        // The UI and the input view get the same size at scale 1, so a pixel in an event is a
        // pixel of the UI and the tests need no conversion.
        eng::ui::set_screen_size(1280, 720);
        input.set_view({1280, 720}, 1.f);
        canvas = &eng::create_object("HUD");
        canvas->add_component<eng::ui::Canvas>();
    }
    // Makes a 200 by 200 widget centred on the anchor, under the canvas unless a parent is given.
    // Anchors count y upwards: {0.8, 0.2} is at the lower right. Later siblings lie in front of
    // earlier ones, which the covering tests use.
    template <class T = eng::ui::Image>
    T& widget(const char* name, glm::vec2 anchor, eng::GameObject* parent = nullptr) {
        auto& o = eng::create_object(name, parent ? parent : canvas);
        auto& w = o.add_component<T>();
        w.rect().set_anchor(anchor);
        w.rect().size_delta = {200, 200};
        return w;
    }
    // The image comes first and the button goes on the same object, because badges and hints are
    // asked of the image. The listener keeps the raw counter pointer, so the counter must live as
    // long as the button can be clicked.
    eng::ui::Button& button(const char* name, glm::vec2 anchor, int* counter,
                            eng::GameObject* parent = nullptr) {
        auto& img = widget(name, anchor, parent);
        auto& b = img.game_object().add_component<eng::ui::Button>();
        b.on_click.add_listener([counter] { ++*counter; });
        return b;
    }
    // Whether touch controls show is shared by the whole UI, and keys and mouse events turn it
    // off; this puts it back for the next test.
    void TearDown() override { eng::ui::show_touch_controls(true); }
    // Down and up with no frame between them, the shortest tap there is: the click may not depend
    // on a step running in the middle.
    void press(SDL_Scancode sc) {
        input.handle(key_event(sc, true), false, false);
        input.handle(key_event(sc, false), false, false);
    }
};

} // namespace

TEST_F(Controls, MovementKeysAndStickWriteTheJoystickAxes) {
    struct Case {
        std::vector<SDL_Scancode> held;
        float h, v;
    } cases[] = {
        {{SDL_SCANCODE_W}, 0, 1},
        {{SDL_SCANCODE_UP, SDL_SCANCODE_D}, 1, 1},
        {{SDL_SCANCODE_A, SDL_SCANCODE_D}, 0, 0}, // opposite keys cancel
        {{SDL_SCANCODE_S, SDL_SCANCODE_LEFT}, -1, -1},
    };
    for (const Case& c : cases) {
        for (auto sc : c.held)
            input.handle(key_event(sc, true), false, false);
        // The axes are written here from the keys held at this moment, not by the key events
        // themselves.
        input.before_step();
        EXPECT_EQ(eng::input::get_axis_raw("Horizontal"), c.h);
        EXPECT_EQ(eng::input::get_axis_raw("Vertical"), c.v);
        for (auto sc : c.held)
            input.handle(key_event(sc, false), false, false);
        // The first step after a release has to write the zero, or the walk would go on with no
        // key down.
        input.before_step();
        EXPECT_EQ(eng::input::get_axis_raw("Vertical"), 0.f);
    }
    // Idle keys leave axes written by others (the on-screen joystick) alone.
    eng::input::set_axis("Horizontal", 0.4f);
    // The keys have already written their zero above. Writing it again on each idle step would
    // wipe out the 0.4 set by the on-screen joystick.
    input.before_step();
    EXPECT_FLOAT_EQ(eng::input::get_axis_raw("Horizontal"), 0.4f);

    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL counts a stick pushed forwards as negative, the game's Vertical axis as positive: -32767
    // is a full push and has to come out as +1.
    stick.caxis.value = -32767; // pushed forwards
    input.handle(stick, false, false);
    input.before_step();
    EXPECT_FLOAT_EQ(eng::input::get_axis_raw("Vertical"), 1.f);
}

TEST_F(Controls, KeysClickAndHoldTheHudControls) {
    auto& interact = button("interactButton", {0.8f, 0.2f}, &interact_clicks);
    press(SDL_SCANCODE_E);
    EXPECT_EQ(interact_clicks, 1);
    // The last argument marks the event as a repeat, which the system sends while a key stays
    // down. Counting it would click the button over and over.
    input.handle(key_event(SDL_SCANCODE_E, true, true), false, false); // key repeat
    EXPECT_EQ(interact_clicks, 1);
    interact.interactable = false;
    press(SDL_SCANCODE_E);
    EXPECT_EQ(interact_clicks, 1) << "a button a tap could not use stays unclicked";

    // Space holds the fill control's virtual key; so does a trigger.
    input.handle(key_event(SDL_SCANCODE_SPACE, true), false, false);
    EXPECT_TRUE(eng::input::key_held("Fill"));
    input.handle(key_event(SDL_SCANCODE_SPACE, false), false, false);
    EXPECT_FALSE(eng::input::key_held("Fill"));
    SDL_Event trig{};
    trig.type = SDL_CONTROLLERAXISMOTION;
    trig.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // About 0.92 of the trigger's full travel of 32767, so it clearly counts as pulled.
    trig.caxis.value = 30000;
    input.handle(trig, false, false);
    input.handle(key_event(SDL_SCANCODE_SPACE, true), false, false);
    // Two sources hold Fill at this point. Letting go of the key may end only the key's share, so
    // the hold has to be tracked for each source.
    input.handle(key_event(SDL_SCANCODE_SPACE, false), false, false);
    EXPECT_TRUE(eng::input::key_held("Fill")) << "the trigger still holds it";
    // Drops the trigger's hold too, though no event said that the trigger moved back.
    input.release_all(); // focus lost
    EXPECT_FALSE(eng::input::key_held("Fill"));
}

TEST_F(Controls, EscapeResumesWhilePausedElsePauses) {
    button("pauseButton", {0.95f, 0.9f}, &pause_clicks);
    auto& panel = eng::create_object("pausePanel", canvas);
    // While the panel is hidden its resume button cannot be the target of Escape, so the first
    // press goes to the pause button.
    panel.set_active(false);
    button("resumeButton", {0.5f, 0.5f}, &resume_clicks, &panel);
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(pause_clicks, 1);
    panel.set_active(true);
    // The pause button is still active behind the panel, so the unchanged pause count below shows
    // that resume takes precedence over it.
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(resume_clicks, 1);
    EXPECT_EQ(pause_clicks, 1);
}

TEST_F(Controls, ToolKeysAreVirtualKeys) {
    for (auto [sc, name] : {std::pair{SDL_SCANCODE_X, "X"}, {SDL_SCANCODE_N, "N"}, {SDL_SCANCODE_M, "M"}}) {
        // No widget with a matching name exists here: the virtual key is set from the key alone.
        input.handle(key_event(sc, true), false, false);
        EXPECT_TRUE(eng::input::key_held(name)) << name;
        input.handle(key_event(sc, false), false, false);
        EXPECT_FALSE(eng::input::key_held(name)) << name;
    }
}

TEST_F(Controls, TypingInATextFieldDoesNotPlay) {
    button("interactButton", {0.8f, 0.2f}, &interact_clicks);
    auto& field = widget<eng::ui::InputField>("nameField", {0.5f, 0.5f});
    field.focus();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Eve");
    // Typed letters arrive as text events, apart from the key events. The E pressed next is
    // therefore a key only: it must add no letter and click nothing, and Backspace then turns Eve
    // into Ev.
    input.handle(text, false, false);
    press(SDL_SCANCODE_E);
    press(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(field.text(), "Ev");
    EXPECT_EQ(interact_clicks, 0);
    // Return ends the typing, which gives the keys back to the game.
    press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(field.is_focused());
}

TEST_F(Controls, MouseDragLooksOnlyOverTheView) {
    auto& b = button("interactButton", {0.5f, 0.5f}, &interact_clicks);
    const glm::vec2 c = b.screen_rect().center();
    // Pressed on the button: a click, and no looking.
    input.handle(mouse_button(SDL_BUTTON_LEFT, true, int(c.x), int(c.y)), false, false);
    // Two pixels of movement with the button down, as a hand makes in a click. It stays a click
    // because the press began on the button.
    input.handle(mouse_motion(int(c.x) + 2, int(c.y), 2, 0), false, false);
    input.handle(mouse_button(SDL_BUTTON_LEFT, false, int(c.x) + 2, int(c.y)), false, false);
    EXPECT_EQ(interact_clicks, 1);
    world.step(1.f / 60.f); // look deltas belong to the next frame
    EXPECT_EQ(eng::input::get_axis_raw("Mouse X"), 0.f);
    // Pressed on the open view: the drag turns the view (y up).
    input.handle(mouse_button(SDL_BUTTON_LEFT, true, 50, 50), false, false);
    // The pointer goes 10 px right and 10 px up, so yrel is -10 while the Mouse Y axis has to be
    // positive.
    input.handle(mouse_motion(60, 40, 10, -10), false, false);
    world.step(1.f / 60.f);
    EXPECT_GT(eng::input::get_axis_raw("Mouse X"), 0.f);
    EXPECT_GT(eng::input::get_axis_raw("Mouse Y"), 0.f);
    input.handle(mouse_button(SDL_BUTTON_LEFT, false, 60, 40), false, false);
    // The inspector holding the mouse keeps it from the game.
    input.handle(mouse_button(SDL_BUTTON_LEFT, true, int(c.x), int(c.y)), true, false);
    input.handle(mouse_button(SDL_BUTTON_LEFT, false, int(c.x), int(c.y)), true, false);
    EXPECT_EQ(interact_clicks, 1);
}

TEST_F(Controls, LookSettingsScaleAndInvertTheMouseLook) {
    // At sensitivity 1 a pixel is worth 0.15 on the axis, so 10 px give 1.5. Sensitivity 0 is
    // raised to 0.2 and gives 0.3; 10 is lowered to 3 and gives 4.5. Inverting changes the sign of
    // y alone.
    struct Case {
        float sensitivity;
        bool invert;
        float x, y; // the look axes for a drag of 10 px right and 10 px down
    } cases[] = {
        {1.f, false, 1.5f, -1.5f},           {2.f, false, 3.f, -3.f}, {1.f, true, 1.5f, 1.5f},
        {0.f, false, 0.3f, -0.3f},           // kept at the settings' least, 0.2
        {10.f, false, 4.5f, -4.5f},          // and at their most, 3
        {std::nanf(""), false, 1.5f, -1.5f}, // a damaged setting: the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sensitivity);
        // NaN compares false with both limits, so a plain clamp would let it through; it has to be
        // caught separately, or the view's angles would turn into NaN as well.
        input.set_look_settings(c.sensitivity, c.invert);
        input.handle(mouse_button(SDL_BUTTON_RIGHT, true, 50, 50), false, false);
        input.handle(mouse_motion(60, 60, 10, 10), false, false);
        input.handle(mouse_button(SDL_BUTTON_RIGHT, false, 60, 60), false, false);
        world.step(1.f / 60.f);
        EXPECT_NEAR(eng::input::get_axis_raw("Mouse X"), c.x, 1e-4f);
        EXPECT_NEAR(eng::input::get_axis_raw("Mouse Y"), c.y, 1e-4f);
        // One more step lets the frame with this drag pass, so that its movement does not run into
        // the next case.
        world.step(1.f / 60.f);
    }
}

TEST_F(Controls, TouchesTapWidgetsAndTellFingersApart) {
    auto& b = button("interactButton", {0.5f, 0.5f}, &interact_clicks);
    const glm::vec2 c = b.screen_rect().center();
    auto finger = [&](Uint32 type, SDL_FingerID id, glm::vec2 p) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window from 0 to 1, hence the division by
        // its size.
        e.tfinger.x = p.x / 1280.f, e.tfinger.y = p.y / 720.f;
        input.handle(e, false, false);
    };
    finger(SDL_FINGERDOWN, 7, {30, 30}); // first finger: the primary pointer, on the open view
    EXPECT_TRUE(eng::input::pointer_held());
    finger(SDL_FINGERDOWN, 8, c); // a second finger taps the button meanwhile
    // The finger id decides which press ends. If this release were taken for finger 7, the primary
    // pointer would be let go while that finger is still down.
    finger(SDL_FINGERUP, 8, c);
    EXPECT_EQ(interact_clicks, 1);
    EXPECT_TRUE(eng::input::pointer_held()) << "the first finger still holds";
    finger(SDL_FINGERUP, 7, {30, 30});
    EXPECT_FALSE(eng::input::pointer_held());
}

TEST_F(Controls, TouchControlsShowAfterATouchAndHideOnMouseOrKeys) {
    auto& stick = widget("Joystick", {0.2f, 0.2f});
    stick.touch_only = true;
    // The knob is not marked touch_only itself; it has to vanish because its parent does.
    widget("Knob", {0.5f, 0.5f}, &stick.game_object()).rect().size_delta = {50, 50};
    auto& b = button("interactButton", {0.8f, 0.2f}, &interact_clicks);
    b.touch_only = true;
    int view_presses = 0;
    // The open view behind the controls (a look pad fills the screen).
    auto& view = button("View", {0.5f, 0.5f}, &view_presses);
    view.rect().stretch();
    view.game_object().set_sibling_index(0);
    const glm::vec2 c = b.screen_rect().center();
    // Reads the names from the list of what is drawn, so the test sees the picture and not just
    // the flag. A set is enough, as a widget may add more than one item.
    auto drawn = [] {
        std::set<std::string> names;
        for (const eng::ui::DrawItem& d : eng::ui::collect_draw_items())
            names.insert(d.widget->game_object().name);
        return names;
    };
    auto finger = [&](Uint32 type, glm::vec2 p) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 3;
        e.tfinger.x = p.x / 1280.f, e.tfinger.y = p.y / 720.f;
        input.handle(e, false, false);
    };

    // The order matters: each step starts from the state the one before it left. The mouse hides
    // the controls, the touch brings them back, the key hides them again.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool shown;
    } steps[] = {
        {"a mouse click",
         [&] {
             input.handle(mouse_button(SDL_BUTTON_LEFT, true, int(c.x), int(c.y)), false, false);
             input.handle(mouse_button(SDL_BUTTON_LEFT, false, int(c.x), int(c.y)), false, false);
         },
         false},
        {"a touch", [&] { finger(SDL_FINGERDOWN, c), finger(SDL_FINGERUP, c); }, true},
        {"a key", [&] { press(SDL_SCANCODE_W); }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const int before = interact_clicks, view_before = view_presses;
        // The switch has to happen before the press looks for its target. The mouse click hides
        // the button and so lands on the view behind it; the touch shows the button and lands on
        // it in the same press.
        s.act();
        EXPECT_EQ(eng::ui::touch_controls_shown(), s.shown);
        const auto names = drawn();
        EXPECT_EQ(names.count("Joystick"), s.shown ? 1u : 0u);
        EXPECT_EQ(names.count("Knob"), s.shown ? 1u : 0u) << "a control's children go with it";
        EXPECT_EQ(names.count("interactButton"), s.shown ? 1u : 0u);
        // W is a walking key and presses neither widget, so only the mouse and touch steps are
        // counted.
        if (std::string(s.what) != "a key") {
            // The press lands on the control while shown, else on the view behind it.
            EXPECT_EQ(interact_clicks - before, s.shown ? 1 : 0);
            EXPECT_EQ(view_presses - view_before, s.shown ? 0 : 1);
        }
    }
    // Hidden, the key still uses the button.
    ASSERT_FALSE(eng::ui::touch_controls_shown());
    const int before = interact_clicks;
    // A key finds its control by name and not by what is drawn, so hiding the touch controls must
    // not take the button away from it.
    press(SDL_SCANCODE_E);
    EXPECT_EQ(interact_clicks, before + 1);
}

TEST_F(Controls, ButtonsShowTheirKeys) {
    auto& w = widget("interactButton", {0.8f, 0.2f});
    // The widget has the right name but only an image; without a Button component a key press
    // would have no effect, so no hint is given.
    EXPECT_EQ(app::window::key_hint(w), "") << "nothing for E to click yet";
    w.game_object().add_component<eng::ui::Button>();
    EXPECT_EQ(app::window::key_hint(w), "E");
    auto& ok_label = widget("OK", {0.2f, 0.8f});
    EXPECT_EQ(app::window::key_hint(ok_label), "") << "only buttons named OK get Enter";
    ok_label.game_object().add_component<eng::ui::Button>();
    EXPECT_EQ(app::window::key_hint(ok_label), "Enter");
    EXPECT_EQ(app::window::key_hint(widget("cashText", {0.5f, 0.9f})), "");
    // Held keys are hinted by name alone.
    EXPECT_EQ(app::window::key_hint(widget("Fill", {0.5f, 0.1f})), "Space");
}

TEST_F(Controls, KeyHintsShowWhereTheKeyWouldClickNow) {
    auto& pause = button("pauseButton", {0.95f, 0.9f}, &pause_clicks);
    auto& panel = eng::create_object("pausePanel", canvas);
    panel.set_active(false);
    auto& resume = button("resumeButton", {0.5f, 0.5f}, &resume_clicks, &panel);
    auto* pause_img = pause.game_object().get_component<eng::ui::Image>();
    auto* resume_img = resume.game_object().get_component<eng::ui::Image>();
    EXPECT_EQ(app::window::key_hint(*pause_img), "Esc");
    // No interact button has been made yet, so there is nothing to aim at.
    EXPECT_TRUE(app::window::aiming_controls_shown() == false);
    // Paused: Esc resumes, so the pause button no longer shows it.
    panel.set_active(true);
    EXPECT_EQ(app::window::key_hint(*resume_img), "Esc");
    EXPECT_EQ(app::window::key_hint(*pause_img), "");

    // An OK under a popup that covers it: Enter would not click it.
    auto& ok = button("OK", {0.2f, 0.2f}, &interact_clicks);
    auto* ok_img = ok.game_object().get_component<eng::ui::Image>();
    EXPECT_EQ(app::window::key_hint(*ok_img), "Enter");
    // Made after the OK button with the same anchor, so it lies in front, and its 400 by 400
    // covers the button's 200 by 200 completely.
    auto& cover = widget("ratePopup", {0.2f, 0.2f});
    cover.rect().size_delta = {400, 400};
    EXPECT_EQ(app::window::key_hint(*ok_img), "");
    // Hint and key have to agree: where no Enter is shown, Enter does nothing.
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(interact_clicks, 0);

    // The aiming dot follows the interact button.
    auto& interact = button("interactButton", {0.8f, 0.2f}, &interact_clicks);
    EXPECT_TRUE(app::window::aiming_controls_shown());
    interact.game_object().set_active(false);
    EXPECT_FALSE(app::window::aiming_controls_shown());
}

namespace {

// The gameplay scene at a level that places the player facing its first
// task (level 3: the office computer), played with the mouse.
struct MouseOnTheGameplayScene : game_test::GameplayScene {
    DesktopInput input;
    void SetUp() override {
        game_test::GameplayScene::SetUp();
        // Set after the scene is built and before the level starts, so the level runs from its
        // first step with the size the events are made for.
        eng::ui::set_screen_size(1280, 720);
        input.set_view({1280, 720}, 1.f);
        start_level(3);
    }
    // Moves the pointer there first, so the press does not start from where an earlier event left
    // it. No step runs in between; a test steps the world itself to let the click take effect.
    void click_at(glm::vec2 p) {
        input.handle(mouse_motion(int(p.x), int(p.y), 0, 0), false, false);
        input.handle(mouse_button(SDL_BUTTON_LEFT, true, int(p.x), int(p.y)), false, false);
        input.handle(mouse_button(SDL_BUTTON_LEFT, false, int(p.x), int(p.y)), false, false);
    }
    // The heading of the picture on screen, degrees.
    static float view_yaw() {
        // 0 degrees looks along +z and 90 along +x. The current camera is asked, not the player's,
        // because the picture may come from another one during the opening.
        const glm::vec3 f = eng::Camera::current()->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

} // namespace

TEST_F(MouseOnTheGameplayScene, TheFirstDragAfterTheObjectiveTurnsFromTheViewOnScreen) {
    // Waits at most 20 seconds of game time at 60 steps a second. The limit ends the loop if the
    // popup never comes, and the assertion after it then reports the failure.
    for (int i = 0; i < 60 * 20 && !active("HUD/objectivesPopUp"); ++i)
        w().step(w().fixed_step);
    ASSERT_TRUE(active("HUD/objectivesPopUp"));
    auto* ok = find("HUD/objectivesPopUp/OK")->get_component<eng::ui::Button>();
    click_at(ok->screen_rect().center());
    eng::Camera* own = gm().player->game_object().get_component_in_children<eng::Camera>();
    // The opening is shown by another camera. The heading is compared only once the player's own
    // camera is current, or the change of camera would count as a turn.
    for (int i = 0; i < 60 * 10 && eng::Camera::current() != own; ++i)
        w().step(w().fixed_step);
    ASSERT_EQ(eng::Camera::current(), own) << "the player's own camera after the opening";
    const float before = view_yaw();

    // A short drag over the open view, the way a player first looks round.
    input.handle(mouse_motion(640, 300, 0, 0), false, false);
    input.handle(mouse_button(SDL_BUTTON_LEFT, true, 640, 300), false, false);
    // Four moves of 10 px, to 650, 660, 670 and 680, each followed by a step, as a real drag is
    // spread over frames.
    for (int x = 650; x <= 680; x += 10) {
        input.handle(mouse_motion(x, 300, 10, 0), false, false);
        w().step(w().fixed_step);
    }
    input.handle(mouse_button(SDL_BUTTON_LEFT, false, 680, 300), false, false);
    w().step(w().fixed_step);
    // Brings the difference into -180 to 180 degrees, so crossing the wrap does not look like a
    // full turn: from 179 to -179 is -358, which becomes 2.
    const float turned = std::remainder(view_yaw() - before, 360.f);
    EXPECT_GT(turned, 0.5f) << "the drag turns the view";
    // The upper limit catches a view that jumps to some stored heading on the first drag, which
    // the check above would let pass as a turn.
    EXPECT_LT(turned, 10.f) << "a 40-pixel drag turns a few degrees, from the heading on screen";
}

namespace {

// The game's view with its look pad, played with a captured mouse.
struct CapturedMouse : Controls {
    eng::ui::TouchPad* pad = nullptr;
    void SetUp() override {
        Controls::SetUp();
        auto& view = widget<eng::ui::TouchPad>("LookPad", {0.5f, 0.5f});
        view.rect().stretch();
        // Moved behind its siblings, or the pad that fills the screen would lie over the controls.
        view.game_object().set_sibling_index(0);
        pad = &view;
    }
    // A frame: the window's capture decision, then a simulation step.
    void frame(bool focused = true) {
        // The capture is decided before the step, so a panel opened or closed since the last frame
        // counts for the movement handled next.
        input.update_capture(focused, false);
        world.step(1.f / 60.f);
    }
    // Sends 12 px of movement with no button down and returns the look axis after one step. With a
    // captured pointer that is above 0; with a free one it stays 0, since only a drag would turn
    // the view.
    float look_x() {
        input.handle(mouse_motion(700, 400, 12, 0), false, false);
        world.step(1.f / 60.f);
        return eng::input::get_axis_raw("Mouse X");
    }
    // The widget is named Panel because the cases below find it by that name to destroy it. Being
    // on the stack is what ends the capture; a plain widget of the same size is not put there.
    eng::GameObject& open_panel(eng::ui::Stack stack) {
        auto& p = widget("Panel", {0.5f, 0.5f});
        eng::ui::stack_panel(p.game_object(), stack);
        return p.game_object();
    }
};

} // namespace

TEST_F(CapturedMouse, ThePointerIsCapturedInPlayAndFreedOtherwise) {
    // Each case makes one change to the play state and takes it back again. The undo has to be
    // complete, because the next case starts from captured play.
    struct Case {
        const char* what;
        std::function<void()> set, undo;
        bool captured;
    } cases[] = {
        {"in play", [] {}, [] {}, true},
        {"a tool panel open", [&] { open_panel(eng::ui::Stack::Tool); },
         [&] { eng::destroy(canvas->find("Panel")); }, false},
        {"a popup open", [&] { open_panel(eng::ui::Stack::Popup); },
         [&] { eng::destroy(canvas->find("Panel")); }, false},
        {"the look pad hidden (a cut scene)", [&] { pad->game_object().set_active(false); },
         [&] { pad->game_object().set_active(true); }, false},
        {"drag to look chosen", [&] { input.set_drag_to_look(true); }, [&] { input.set_drag_to_look(false); },
         false},
        {"Alt held", [&] { input.handle(key_event(SDL_SCANCODE_LALT, true), false, false); },
         [&] { input.handle(key_event(SDL_SCANCODE_LALT, false), false, false); }, false},
        {"typing a name",
         [&] {
             widget<eng::ui::InputField>("nameField", {0.5f, 0.9f}).focus();
         },
         [&] { eng::destroy(canvas->find("nameField")); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        world.step(1.f / 60.f); // destroyed and activated objects settle
        frame();
        EXPECT_EQ(input.pointer_captured(), c.captured);
        if (c.captured) {
            EXPECT_GT(look_x(), 0.f) << "moving the mouse turns the view, no button held";
            // The capture must not count as a held pointer, or the look pad would see a drag that
            // never ends.
            EXPECT_FALSE(eng::input::pointer_held());
        } else {
            EXPECT_EQ(look_x(), 0.f) << "a free pointer moving over the view does not turn it";
        }
        c.undo();
        world.step(1.f / 60.f);
        frame();
        EXPECT_TRUE(input.pointer_captured()) << "captured again once back in play";
    }
    // The window losing focus frees it, and it comes back with the focus.
    frame(false);
    EXPECT_FALSE(input.pointer_captured());
    // Lets go of held controls as a loss of focus does; this must not stop the capture from coming
    // back.
    input.release_all();
    frame(true);
    EXPECT_TRUE(input.pointer_captured());
}

TEST_F(CapturedMouse, TheLeftButtonHoldsTheControlInReachWhileTheViewTurns) {
    int sprays = 0, fills = 0;
    auto& spray = button("Spray", {0.8f, 0.3f}, &sprays);
    frame();
    ASSERT_TRUE(input.pointer_captured());
    // The middle of the screen, which the Spray button at {0.8, 0.3} does not cover: with the
    // pointer captured, the control is chosen by its name and not by where the pointer is.
    input.handle(mouse_button(SDL_BUTTON_LEFT, true, 640, 360), false, false);
    EXPECT_TRUE(spray.is_pressed()) << "held while the button is down";
    EXPECT_GT(look_x(), 0.f) << "and the view turns meanwhile";
    EXPECT_TRUE(spray.is_pressed());
    input.handle(mouse_button(SDL_BUTTON_LEFT, false, 640, 360), false, false);
    EXPECT_FALSE(spray.is_pressed());
    EXPECT_EQ(sprays, 1) << "a press and a release is a tap of the control";

    // The fill control comes first; a panel opening lets go of the hold.
    auto& fill = button("Fill", {0.5f, 0.2f}, &fills);
    // Both controls are there now, and the press has to take just one of them.
    input.handle(mouse_button(SDL_BUTTON_LEFT, true, 640, 360), false, false);
    EXPECT_TRUE(fill.is_pressed());
    EXPECT_FALSE(spray.is_pressed());
    open_panel(eng::ui::Stack::Popup);
    // The hold ends when the capture is decided anew, not at the moment the panel opens, so a
    // frame has to run before the checks.
    frame();
    EXPECT_FALSE(input.pointer_captured());
    EXPECT_FALSE(fill.is_pressed());
    EXPECT_EQ(fills, 0) << "let go by the capture ending, not tapped";
    // The button comes up after its hold was already ended. That late release has nothing to
    // finish and must not count as a tap.
    input.handle(mouse_button(SDL_BUTTON_LEFT, false, 640, 360), false, false);
    EXPECT_EQ(fills, 0);
}

TEST_F(Controls, EveryKeyBadgeWorksItsControlAsAFingerWould) {
    using app::window::Action;
    // Walks the binding table itself, so a binding added later is tested without a change here.
    for (const app::window::Binding& b : app::window::bindings()) {
        if (b.names.empty()) continue; // the walking keys drive no control
        for (const std::string& name : b.names) {
            SCOPED_TRACE(name);
            int clicks = 0;
            auto& control = button(name.c_str(), {0.6f, 0.4f}, &clicks);
            int presses = 0, releases = 0;
            // These listeners refer to locals of this pass, so the control has to be gone before
            // the pass ends; the destroy at the bottom sees to that.
            control.on_press.add_listener([&] { ++presses; });
            control.on_release.add_listener([&] { ++releases; });
            auto* img = control.game_object().get_component<eng::ui::Image>();
            const std::string badge = app::window::key_badge(*img);
            ASSERT_FALSE(badge.empty()) << "the control shows its key";
            EXPECT_EQ(badge, app::window::key_label(b.action));

            // The badge shows a label, while key_name gives the name SDL knows the key by. Turning
            // it back into a scancode shows that the name is a real one.
            const SDL_Scancode sc = SDL_GetScancodeFromName(app::window::key_name(b.action).c_str());
            ASSERT_NE(sc, SDL_SCANCODE_UNKNOWN);
            input.handle(key_event(sc, true), false, false);
            EXPECT_EQ(presses, 1) << "the key down presses it";
            EXPECT_TRUE(control.is_pressed()) << "and holds it while down";
            // Unlike the repeat sent with the key up, this one comes during the hold and must not
            // press the control a second time.
            input.handle(key_event(sc, true, true), false, false); // key repeat
            EXPECT_EQ(presses, 1);
            input.handle(key_event(sc, false), false, false);
            EXPECT_EQ(releases, 1);
            EXPECT_FALSE(control.is_pressed());
            EXPECT_EQ(clicks, 1) << "down and up is a tap";
            // Also keeps the next name on its own: a control left over with another name of the
            // same action could be the one the key finds.
            eng::destroy(&control.game_object());
            world.step(1.f / 60.f);
        }
    }
}

TEST_F(Controls, EscapeClosesTheTopPanelFirst) {
    int resumes = 0, closes = 0, pauses = 0;
    auto& pause_button = button("PauseButton", {0.5f, 0.95f}, &pauses);
    auto& pause = widget("pausePanel", {0.5f, 0.5f});
    button("Resume", {0.5f, 0.5f}, &resumes, &pause.game_object());
    auto& settings = widget("SettingsPopup", {0.5f, 0.5f});
    auto& close = button("Close", {0.5f, 0.5f}, &closes, &settings.game_object());
    eng::ui::stack_panel(settings.game_object(), eng::ui::Stack::Popup);
    eng::ui::stack_panel(pause.game_object(), eng::ui::Stack::Popup);
    // Hidden and shown again, the settings popup becomes the one opened last and goes to the top.
    // Without this the pause panel, stacked after it, would be on top and Escape would resume.
    settings.game_object().set_active(false);
    settings.game_object().set_active(true); // opened from the pause panel
    auto badge = [](eng::ui::Button& b) {
        return app::window::key_badge(*b.game_object().get_component<eng::ui::Image>());
    };
    EXPECT_EQ(badge(close), "Esc") << "the badge is where the key acts";
    EXPECT_EQ(badge(pause_button), "");
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(resumes, 0);
    // The Close button here only counts its clicks, so the test hides the popup itself to bring
    // the pause panel to the top.
    settings.game_object().set_active(false);
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(resumes, 1);
    // A tool panel without a close button: Escape pauses as usual.
    pause.game_object().set_active(false);
    auto& tool = widget("RefuelingPanel", {0.8f, 0.5f});
    eng::ui::stack_panel(tool.game_object(), eng::ui::Stack::Tool);
    // The tool panel is open but offers Escape no button, so the key goes on to the pause button
    // and is not swallowed.
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(pauses, 1);
}

TEST_F(Controls, AControlUnderOrBesideAPopupHasNoBadgeAndItsKeyDoesNothing) {
    // Over the control's middle, or beside it as an open popup the player
    // reads first (the wash step's "Spotless!" objective beside the Spray button).
    const struct {
        const char* what;
        glm::vec2 popup_at;
        bool stacked;
    } cases[] = {{"covering it", {0.5f, 0.5f}, false}, {"beside it", {0.5f, 0.5f}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int sprays = 0, oks = 0;
        // In the stacked case the button's middle is at x = 0.9 * 1280 = 1152, while the 900 px
        // wide popup ends at 640 + 450 = 1090. Nothing covers that middle, so only the popup's
        // place on the stack can hold the key back.
        auto& spray = button("Spray", c.stacked ? glm::vec2(0.9f, 0.15f) : glm::vec2(0.5f, 0.5f), &sprays);
        auto& popup = widget("objectivesPopUp", c.popup_at);
        popup.rect().size_delta = {900, 600};
        button("OK", {0.5f, 0.5f}, &oks, &popup.game_object());
        if (c.stacked) eng::ui::stack_panel(popup.game_object(), eng::ui::Stack::Popup);
        auto badge = [](eng::ui::Button& b) {
            return app::window::key_badge(*b.game_object().get_component<eng::ui::Image>());
        };
        EXPECT_EQ(badge(spray), "");
        // Down and up are sent apart, so that a hold is caught as well as a click.
        input.handle(key_event(SDL_SCANCODE_X, true), false, false);
        EXPECT_FALSE(spray.is_pressed());
        input.handle(key_event(SDL_SCANCODE_X, false), false, false);
        EXPECT_EQ(sprays, 0);
        popup.game_object().set_active(false);
        EXPECT_EQ(badge(spray), "X");
        press(SDL_SCANCODE_X);
        EXPECT_EQ(sprays, 1);
        // Both listeners point at counters of this pass, and the next pass uses the same names, so
        // both objects have to go and a step lets them go.
        eng::destroy(&spray.game_object());
        eng::destroy(&popup.game_object());
        world.step(world.fixed_step);
    }
}

TEST_F(MouseOnTheGameplayScene, SpaceTapsTheStoragesFillButtonAndEscapePausesOverTheRefuellingPanel) {
    eng::GameObject* filling = find("HUD/fillingUI");
    ASSERT_TRUE(filling);
    filling->set_active(true); // the storage's panel, as a delivery shows it
    auto* fill = find("HUD/fillingUI/FillButton")->get_component<eng::ui::Button>();
    int taps = 0;
    // Added beside the scene's own listeners, so the count shows that the real button was clicked.
    fill->on_click.add_listener([&] { ++taps; });
    EXPECT_EQ(app::window::key_badge(*fill->game_object().get_component<eng::ui::Image>()), "Space");
    input.handle(key_event(SDL_SCANCODE_SPACE, true), false, false);
    input.handle(key_event(SDL_SCANCODE_SPACE, false), false, false);
    EXPECT_EQ(taps, 1);
    filling->set_active(false);

    // The refuelling panel hides the pause button; Escape pauses all the same.
    find("HUD/Refueling/RefuelingPanel")->set_active(true);
    // The pause button is hidden with this group, so Escape has to open the pause without a
    // visible button to click.
    hud().gameplay->set_active(false);
    input.handle(key_event(SDL_SCANCODE_ESCAPE, true), false, false);
    input.handle(key_event(SDL_SCANCODE_ESCAPE, false), false, false);
    EXPECT_TRUE(hud().pausePanel->active_in_hierarchy());
    EXPECT_FLOAT_EQ(eng::time().time_scale, 0.f);
    // Seen and usable over the refuelling panel once it has opened.
    for (int i = 0; i < 60; ++i)
        w().step(w().fixed_step);
    // Game time stands still at a time scale of 0, so the fade gets here only if it runs on time
    // that the pause does not stop.
    EXPECT_GT(eng::ui::group_state(*hud().pausePanel).alpha, 0.99f) << "the panel stays faded out";
    auto* settings = find("HUD/pausePanel/Settings")->get_component<eng::ui::Button>();
    EXPECT_EQ(eng::ui::click(*settings), "");
    EXPECT_TRUE(active("HUD/SettingsPopup"));
}

// One Escape closes one thing, the top one: the house card the pause brings
// up goes first, and the pause panel stays for the player to see.
TEST_F(MouseOnTheGameplayScene, EscapeClosesTheCardOverThePausePanelAndLeavesThePanel) {
    // The cards are a setting of the whole service, not of this scene; it is turned off again at
    // the end so that later tests do not meet a card.
    platform::ads::Service::set_cards(true);
    for (int i = 0; i < 60 * 20 && !active("HUD/objectivesPopUp"); ++i)
        w().step(w().fixed_step);
    auto* ok = find("HUD/objectivesPopUp/OK")->get_component<eng::ui::Button>();
    click_at(ok->screen_rect().center());
    w().step(w().fixed_step);
    // A quick tap: down and up come in the same batch of window events.
    auto esc = [&] {
        input.handle(key_event(SDL_SCANCODE_ESCAPE, true), false, false);
        input.handle(key_event(SDL_SCANCODE_ESCAPE, false), false, false);
        // Three steps give the panels and the card time to react before anything is checked.
        for (int i = 0; i < 3; ++i)
            w().step(w().fixed_step);
    };
    esc();
    ASSERT_TRUE(hud().pausePanel->active_in_hierarchy());
    EXPECT_FALSE(platform::ads::Service::card_on_screen()) << "the run began less than 3 minutes of play ago";
    // Resumes the game. The wait for the next card is counted in play, so it has to run unpaused.
    esc();
    ASSERT_FALSE(hud().pausePanel->active_in_hierarchy());
    run(platform::settings().house_ads.interstitial_min_interval_seconds);
    esc();
    ASSERT_TRUE(hud().pausePanel->active_in_hierarchy());
    ASSERT_TRUE(platform::ads::Service::card_on_screen())
        << "three minutes of play on, the pause brings it up";
    esc();
    EXPECT_FALSE(platform::ads::Service::card_on_screen());
    // The card and the pause panel both answer to Escape. If the key press went to both, the panel
    // would be gone here along with the card.
    EXPECT_TRUE(hud().pausePanel->active_in_hierarchy()) << "the same Escape closed the pause panel";
    EXPECT_FLOAT_EQ(eng::time().time_scale, 0.f);
    esc();
    EXPECT_FALSE(hud().pausePanel->active_in_hierarchy());
    platform::ads::Service::set_cards(false);
}

// The card's countdown ending just before the player's Escape (meant for its
// Close) leaves the pause panel up; a later Escape resumes.
TEST_F(MouseOnTheGameplayScene, AnEscapeJustAfterTheCardClosedItselfDoesNotResume) {
    platform::ads::Service::set_cards(true);
    for (int i = 0; i < 60 * 20 && !active("HUD/objectivesPopUp"); ++i)
        w().step(w().fixed_step);
    auto* ok = find("HUD/objectivesPopUp/OK")->get_component<eng::ui::Button>();
    click_at(ok->screen_rect().center());
    // The delays are 3, 12 and 30 steps after the card has gone. The Escape is ignored in the
    // first two and resumes in the third, so the limit lies somewhere between 0.2 and 0.5 s.
    const struct {
        double after; // seconds from the card's end to the Escape
        bool resumes;
    } cases[] = {{0.05, false}, {0.2, false}, {0.5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        // Each pass needs a card of its own, so the full interval is played again, with a second
        // to spare.
        run(platform::settings().house_ads.interstitial_min_interval_seconds + 1.0);
        input.handle(key_event(SDL_SCANCODE_ESCAPE, true), false, false);
        input.handle(key_event(SDL_SCANCODE_ESCAPE, false), false, false);
        w().step(w().fixed_step);
        ASSERT_TRUE(hud().pausePanel->active_in_hierarchy());
        ASSERT_TRUE(platform::ads::Service::card_on_screen());
        // The game is paused here, so the countdown has to run without game time. 600 steps allow
        // it 10 seconds.
        for (int i = 0; i < 600 && platform::ads::Service::card_on_screen(); ++i)
            w().step(w().fixed_step);
        ASSERT_FALSE(platform::ads::Service::card_on_screen()) << "its countdown ran out";
        for (int i = 0; i < int(c.after * 60.0); ++i)
            w().step(w().fixed_step);
        input.handle(key_event(SDL_SCANCODE_ESCAPE, true), false, false);
        input.handle(key_event(SDL_SCANCODE_ESCAPE, false), false, false);
        for (int i = 0; i < 3; ++i)
            w().step(w().fixed_step);
        EXPECT_EQ(hud().pausePanel->active_in_hierarchy(), !c.resumes);
        if (hud().pausePanel->active_in_hierarchy()) {
            // In the 0.05 s case the second Escape comes 3 + 3 + 20 = 26 steps after the card's
            // end, about 0.43 s, and by then it has to work.
            for (int i = 0; i < 20; ++i) // a third of a second on, Escape resumes
                w().step(w().fixed_step);
            input.handle(key_event(SDL_SCANCODE_ESCAPE, true), false, false);
            input.handle(key_event(SDL_SCANCODE_ESCAPE, false), false, false);
            for (int i = 0; i < 3; ++i)
                w().step(w().fixed_step);
        }
        // The next pass must begin in play, or its interval would not be counted.
        ASSERT_FALSE(hud().pausePanel->active_in_hierarchy());
    }
    platform::ads::Service::set_cards(false);
}

// Enter plays a failed level again (as it goes on from a completed one), but
// never restarts a paused game: only the failed panel's button answers it.
TEST_F(MouseOnTheGameplayScene, EnterRestartsAFailedLevelButNotAPausedOne) {
    using app::window::Action;
    auto badge = [](eng::GameObject& o) {
        return app::window::key_badge(*o.get_component<eng::ui::Image>());
    };
    // An open popup in front would take Enter for itself, so the objective is put away first.
    hud().objectivesPopUp->set_active(false);
    eng::GameObject& failed = *hud().FailedLevel;
    failed.set_active(true);
    run(1.0); // the panel's opening
    eng::GameObject* retry = failed.find("Retry");
    ASSERT_TRUE(retry);
    EXPECT_EQ(badge(*retry), "Enter");
    EXPECT_EQ(app::window::target_button(Action::Confirm), retry->get_component<eng::ui::Button>());
    // Hidden before the pause panel opens, so that Retry cannot be the target Enter finds in the
    // second half.
    failed.set_active(false);

    eng::GameObject& pause = *hud().pausePanel;
    pause.set_active(true);
    run(1.0);
    eng::GameObject* restart = pause.find("Restart");
    ASSERT_TRUE(restart);
    EXPECT_EQ(badge(*restart), "");
    // The Restart button is on screen and could be clicked, yet Enter has no target at all, so the
    // key does nothing here.
    EXPECT_EQ(app::window::target_button(Action::Confirm), nullptr);
}

// The use prompt belongs to the player's own view: when a cut scene's camera
// shows the picture, it is not drawn over it.
TEST_F(MouseOnTheGameplayScene, TheUsePromptIsOnlyDrawnOverThePlayersOwnView) {
    for (int i = 0; i < 60 * 20 && !active("HUD/objectivesPopUp"); ++i)
        w().step(w().fixed_step);
    click_at(find("HUD/objectivesPopUp/OK")->get_component<eng::ui::Button>()->screen_rect().center());
    eng::Camera* own = gm().player->game_object().get_component_in_children<eng::Camera>();
    for (int i = 0; i < 60 * 10 && eng::Camera::current() != own; ++i)
        w().step(w().fixed_step);
    ASSERT_EQ(eng::Camera::current(), own);
    // The computer in focus, held there (no detection moves it on).
    ASSERT_TRUE(game::Player::Instance && game::Player::Instance->interactor);
    eng::GameObject* pc = find("PC");
    ASSERT_TRUE(pc && pc->get_component<game::PC>());
    game::FPSInteractor& interactor = *game::Player::Instance->interactor;
    interactor.detect = false;
    // Ties the prompt to the player's own camera, so that it can be told from whichever camera
    // shows the picture.
    interactor.mainCamera = own;
    interactor.currentInteractable = pc->get_component<game::PC>();
    ASSERT_EQ(app::window::focus_label(), "E  Computer");

    auto& scene_cam = eng::create_object("CutSceneCamera");
    // The high depth puts this camera in front of the player's, which makes it the current one
    // while the computer stays in focus.
    scene_cam.add_component<eng::Camera>().depth = 50.f;
    EXPECT_EQ(app::window::focus_label(), "") << "a cut scene's camera shows the picture";
    // Nothing but the camera changes between the three checks, so the prompt must come and go with
    // the current camera and not be lost for good.
    scene_cam.set_active(false);
    EXPECT_EQ(app::window::focus_label(), "E  Computer");
}

// The missing-product popup answers the keys as the other popups do: Enter
// takes its default (the advertisement), Escape the refusal, and each of its
// two buttons wears the badge of the key that presses it.
TEST_F(MouseOnTheGameplayScene, TheMissingProductPopupsButtonsWearTheirKeysAndAnswerThem) {
    for (int i = 0; i < 60 * 20 && !active("HUD/objectivesPopUp"); ++i)
        w().step(w().fixed_step);
    click_at(find("HUD/objectivesPopUp/OK")->get_component<eng::ui::Button>()->screen_rect().center());
    w().step(w().fixed_step);
    // Counts by button name. The listeners refer to this map but copy the name, since the loop
    // variable moves on to the next button.
    std::map<std::string, int> taps;
    for (const char* name : {"WatchAd", "Refuse"})
        find(std::string("HUD/AdWatch_ObjectivePopUp/") + name)
            ->get_component<eng::ui::Button>()
            ->on_click.add_listener([&taps, name] { ++taps[name]; });
    struct Case {
        SDL_Scancode key;
        const char* pressed;
        const char* badge;
    };
    for (const Case& c :
         {Case{SDL_SCANCODE_RETURN, "WatchAd", "Enter"}, Case{SDL_SCANCODE_ESCAPE, "Refuse", "Esc"}}) {
        SCOPED_TRACE(c.pressed);
        hud().AdWatch_ObjectivePopUp->set_active(true);
        run(1.0);
        // Clears the counts of the case before, while the listeners stay attached; a missing entry
        // then reads as 0.
        taps.clear();
        auto* b =
            find(std::string("HUD/AdWatch_ObjectivePopUp/") + c.pressed)->get_component<eng::ui::Button>();
        EXPECT_EQ(app::window::key_badge(*b->game_object().get_component<eng::ui::Image>()), c.badge);
        input.handle(key_event(c.key, true), false, false);
        input.handle(key_event(c.key, false), false, false);
        w().step(w().fixed_step);
        EXPECT_EQ(taps[c.pressed], 1);
        // The sum also catches a key that presses both buttons, which the check of the expected
        // one would miss.
        EXPECT_EQ(taps["WatchAd"] + taps["Refuse"], 1) << "one key, one choice";
        EXPECT_FALSE(hud().pausePanel->active_in_hierarchy()) << "Escape answered the popup, not the pause";
        // Neither button is relied on to close the popup; hiding it here lets the next case open
        // it afresh.
        hud().AdWatch_ObjectivePopUp->set_active(false);
    }
}
