#include "content/hud/hud_sections.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/touch_controls.h"
#include "game/hud/ui_binding.h"

namespace content::hud {

using namespace content::ui;

void build_controls(eng::GameObject& root, game::UIBinding& ui, GameplaySceneRefs& refs) {
    eng::GameObject& controls = layer("controls", root);
    ui.controls = &controls;

    layer("LookPad", controls).add_component<eng::ui::TouchPad>();

    auto& stick_bg =
        panel("Joystick", controls, {kBottomLeft, {260.f, 260.f}, {320.f, 320.f}}, {1, 1, 1, 0.25f});
    stick_bg.corners = eng::ui::Corners::Round;
    stick_bg.touch_only = true; // the desktop walks with the keys
    refs.joystick = &stick_bg.game_object();
    auto& stick = stick_bg.game_object().add_component<eng::ui::Joystick>();
    stick.radius = 160.f;
    // A finger is coarse: a short push near the centre walks slowly.
    stick.dead_zone = 0.12f;
    stick.response = 2.f;
    auto& knob =
        panel("Knob", stick_bg.game_object(), {kCenter, {0.f, 0.f}, {120.f, 120.f}}, {1, 1, 1, 0.6f});
    knob.corners = eng::ui::Corners::Round;
    knob.raycast_target = false;
    stick.handle = &eng::ui::rect_of(knob.game_object());

    // The interact button and the situational ones that take its place.
    auto& interact =
        button("interactButton", controls, "Use", {kBottomRight, {-220.f, 240.f}, {220.f, 220.f}});
    interact.touch_only = true; // E on the desktop
    ui.interactButton = &interact.game_object();
    refs.interact_button = &interact;
    ui.lightRestoreButton = &hidden(
        button("lightRestoreButton", controls, "Restore", {kBottomRight, {-220.f, 240.f}, {220.f, 220.f}})
            .game_object());
    ui.gunShotButton =
        &hidden(button("gunShotButton", controls, "Fire", {kBottomRight, {-480.f, 240.f}, {200.f, 200.f}})
                    .game_object());
}

} // namespace content::hud
