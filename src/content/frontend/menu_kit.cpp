/*
 * Builds the front end's popups as trees of UI objects and hands back plain structs of pointers
 * into those trees. A shared step makes the blocker, card, title and animator and leaves the popup
 * hidden; the settings and avatar popups then fill the card it returns. The structs own nothing,
 * so their pointers are good only while the scene objects live. The record overloads come last:
 * they copy these pointers into the game's own records, which need a finished popup. The avatar
 * list and its colours are shared by both popups and matched by index.
 */
#include "content/frontend/menu_kit.h"

#include "content/frontend/panel_animations.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/stack_layer.h"
#include "game/frontend/player_settings.h"
#include "game/frontend/sprite_colours.h"

namespace content::frontend {
using namespace content::ui;

// The blocker is made before the card, so that it lies behind it, and its 7680 by 4320 size lets
// it reach well past the card. The title is 60 units narrower than the card: a 1560 wide card gets
// a 1500 wide title. `unscaled` is only passed on to the animation set-up.
Popup popup(std::string name, eng::GameObject& parent, glm::vec2 size, std::string title, bool unscaled) {
    eng::GameObject& root = layer(std::move(name), parent);
    panel("Blocker", root, {kCenter, {0.f, 0.f}, {7680.f, 4320.f}}, {0.f, 0.f, 0.f, 0.55f});
    auto& card = panel("Card", root, {kCenter, {0.f, 0.f}, size}, kCard);
    label("Title", card.game_object(), std::move(title), {kTop, {0.f, -60.f}, {size.x - 60.f, 90.f}}, 56.f);
    Popup p;
    p.root = &root;
    p.card = &card.game_object();
    p.anim = &animate_popup(root, unscaled);
    eng::ui::stack_panel(root, eng::ui::Stack::Popup);
    // Hidden only once the animator and stack panel are attached. Callers go on adding children to
    // the card while the popup is inactive.
    root.set_active(false);
    return p;
}

// The two names must match the states that animate_popup creates, since the record refers to them
// by text. Only pointers are copied, so `p` itself may be a temporary.
void record(game::PopupRecord& rec, const Popup& p) {
    rec.myAnim = p.anim;
    rec.animOpen = "Open";
    rec.animClose = "Close";
    rec.targetPopup = p.root;
}

// The Slider component sits on the background panel, and the caption hangs to the left of that
// panel's edge. Position and size in `at` therefore describe the bar alone; leave room beside it
// for the caption.
eng::ui::Slider& slider(std::string name, eng::GameObject& parent, std::string caption, Place at) {
    auto& back = panel(std::move(name), parent, at, {0.25f, 0.28f, 0.34f, 1.f});
    eng::GameObject& obj = back.game_object();
    label("Caption", obj, std::move(caption), {kLeft, {-150.f, 0.f}, {260.f, 60.f}}, 36.f);
    auto& fill = panel("Bar", obj, {kLeft, {0.f, 0.f}, {0.f, at.size.y}}, kButton);
    // The bar and handle ignore the pointer, so presses reach the background panel, which carries
    // the Slider.
    fill.raycast_target = false;
    auto& handle = panel("Handle", obj, {kLeft, {0.f, 0.f}, {28.f, 0.f}}, kWhite);
    handle.raycast_target = false;
    auto& s = obj.add_component<eng::ui::Slider>();
    auto& fill_rt = eng::ui::rect_of(fill.game_object());
    // Replaces the placement given to panel() above: both x anchors at 0 and no extra size make a
    // bar of zero width and full height at the left edge, ready for the slider to stretch.
    fill_rt.anchor_min = {0.f, 0.f};
    fill_rt.anchor_max = {0.f, 1.f};
    fill_rt.size_delta = {0.f, 0.f};
    fill_rt.anchored_position = {0.f, 0.f};
    s.fill_rect = &fill_rt;
    // The slider anchors the handle over its whole height: the size adds to
    // that height, so the handle stands 10 units above and below its own bar
    // and never reaches the next row.
    auto& handle_rt = eng::ui::rect_of(handle.game_object());
    handle_rt.anchor_min = {0.f, 0.f};
    handle_rt.anchor_max = {0.f, 1.f};
    handle_rt.size_delta = {28.f, 20.f};
    handle_rt.anchored_position = {0.f, 0.f};
    s.handle_rect = &handle_rt;
    return s;
}

// The order matters: index i here goes with index i in kAvatarColours, and the avatar popup makes
// its buttons in the same order. Add or remove a picture in both lists together, because the loops
// run to this list's size.
const std::vector<std::string>& avatar_sprites() {
    static const std::vector<std::string> sprites = {"avatar_round_cap", "avatar_round_helmet",
                                                     "avatar_round_scarf", "avatar_round_glasses"};
    return sprites;
}

namespace {
// Avatar colours, so the four pictures differ on screen.
const glm::vec4 kAvatarColours[] = {
    {0.9f, 0.55f, 0.2f, 1.f}, {0.3f, 0.6f, 0.9f, 1.f}, {0.8f, 0.3f, 0.5f, 1.f}, {0.4f, 0.8f, 0.4f, 1.f}};
} // namespace

// Builds the widgets and gives the pointers for look, screen, keys and toggles to one
// ControlsSetting on the card. The volume sliders, avatar, name and close button are returned in
// the struct for the caller to connect.
SettingsPopup settings_popup(eng::GameObject& parent, bool unscaled) {
    SettingsPopup sp;
    // Short enough to stay clear of the advertising banner at the top.
    sp.popup = popup("SettingsPopup", parent, {1560.f, 920.f}, "Settings", unscaled);
    eng::GameObject& c = *sp.popup.card;
    // Left column: sound, look and screen; the values stand between it and the keys.
    sp.music = &slider("MusicSlider", c, "Music", {kTop, {-280.f, -175.f}, {380.f, 40.f}});
    sp.sound = &slider("SoundSlider", c, "Sound", {kTop, {-280.f, -245.f}, {380.f, 40.f}});
    // Each volume shows its level beside its bar, where the look speed shows its own.
    for (eng::ui::Slider* level : {sp.music, sp.sound}) {
        level->value_text =
            &label("Value", level->game_object(), "", {kRight, {78.f, 0.f}, {96.f, 60.f}}, 34.f);
        level->value_format = [](float v) {
            // Adding 0.5 before the cast rounds to the nearest whole percent: 0.456 becomes 46.1,
            // shown as "46 %".
            return std::to_string(static_cast<int>(v * 100.f + 0.5f)) + " %";
        };
        // Sets the same value again once the label and format are in place, so the empty label
        // gets its first text without a change notification.
        level->set_value_without_notify(level->value());
    }
    auto& look = slider("LookSensitivity", c, "Look speed", {kTop, {-280.f, -315.f}, {380.f, 40.f}});
    auto& look_text = label("LookSensitivityValue", c, "1.0", {kTop, {-25.f, -315.f}, {100.f, 60.f}}, 36.f);
    // The button's own text is empty because the row uses two labels: a fixed caption to its left
    // and a value in the middle, which the controls component receives for updating.
    auto& invert = button("InvertLook", c, "", {kTop, {-280.f, -385.f}, {380.f, 60.f}}, {}, kGrey);
    label("Caption", invert.game_object(), "Invert look", {kLeft, {-150.f, 0.f}, {260.f, 60.f}}, 36.f);
    auto& invert_text =
        label("Value", invert.game_object(), "Off", {kCenter, {0.f, 0.f}, {360.f, 60.f}}, 40.f, kDark);
    auto& full = button("Fullscreen", c, "", {kTop, {-280.f, -450.f}, {380.f, 60.f}}, {}, kGrey);
    label("Caption", full.game_object(), "Fullscreen", {kLeft, {-150.f, 0.f}, {260.f, 60.f}}, 36.f);
    auto& full_text =
        label("Value", full.game_object(), "Off", {kCenter, {0.f, 0.f}, {360.f, 60.f}}, 40.f, kDark);
    auto& stats = button("Analytics", c, "", {kTop, {-280.f, -515.f}, {380.f, 60.f}}, {}, kGrey);
    label("Caption", stats.game_object(), "Usage stats", {kLeft, {-150.f, 0.f}, {260.f, 60.f}}, 36.f);
    auto& stats_text =
        label("Value", stats.game_object(), "On", {kCenter, {0.f, 0.f}, {360.f, 60.f}}, 40.f, kDark);

    // The player: avatar picture and name.
    auto& avatar = panel("Avatar", c, {kBottomLeft, {180.f, 160.f}, {130.f, 130.f}}, kAvatarColours[0]);
    avatar.sprite = avatar_sprites()[0];
    avatar.corners = eng::ui::Corners::Round; // the pictures are round
    // The picture follows the chosen avatar (pictures are drawn as their colour).
    auto& picture_colours = avatar.game_object().add_component<game::SpriteColours>();
    for (size_t i = 0; i < avatar_sprites().size(); ++i)
        picture_colours.colours.emplace_back(avatar_sprites()[i], kAvatarColours[i]);
    sp.avatar = &avatar;
    sp.name = &label("Name", c, "Player", {kBottomLeft, {430.f, 200.f}, {300.f, 60.f}}, 40.f);
    sp.changeAvatar =
        &button("ChangeAvatar", c, "Change avatar", {kBottomLeft, {430.f, 130.f}, {300.f, 70.f}});

    // Right column: the keyboard keys.
    label("KeysTitle", c, "Keys (click, then press a key)", {kTop, {390.f, -150.f}, {700.f, 50.f}}, 34.f);
    auto& controls = c.add_component<game::ControlsSetting>();
    const auto& keys = game::PlayerSettings::control_keys();
    for (size_t i = 0; i < keys.size(); ++i) {
        // Rows are 50 high and 56 apart, leaving a gap of 6: row 0 is at -210, row 3 at -378. The
        // number of rows comes from control_keys(), so each added key extends the column down
        // towards the buttons at the bottom.
        const float y = -210.f - 56.f * static_cast<float>(i);
        auto& b =
            button(std::string("Key") + keys[i].action, c, "", {kTop, {390.f, y}, {680.f, 50.f}}, {}, kGrey);
        auto& caption =
            label("Value", b.game_object(), "", {kCenter, {0.f, 0.f}, {660.f, 46.f}}, 30.f, kDark);
        controls.keys.push_back({keys[i].action, &b, &caption});
    }
    controls.resetKeys =
        &button("ResetKeys", c, "Default keys", {kBottomRight, {-500.f, 70.f}, {300.f, 70.f}});
    controls.lookSensitivity = &look;
    controls.lookSensitivityText = &look_text;
    controls.invertLook = &invert;
    controls.invertLookText = &invert_text;
    controls.fullscreen = &full;
    controls.fullscreenText = &full_text;
    controls.analytics = &stats;
    controls.analyticsText = &stats_text;
    // Mouse look by dragging (as on a touch screen) and the frame-rate readout.
    const struct {
        const char* name;
        const char* caption;
        const char* pref;
        float y;
    } toggles[] = {{"DragToLook", "Drag to look", "DragToLook", -580.f},
                   {"ShowFrameRate", "Frame rate", "ShowFrameRate", -645.f}};
    // These rows carry on the left column's step of 65, from -515 to -580 and -645. `name` names
    // the object, while `pref` is the key handed to the controls component.
    for (const auto& t : toggles) {
        auto& row = button(t.name, c, "", {kTop, {-280.f, t.y}, {380.f, 60.f}}, {}, kGrey);
        label("Caption", row.game_object(), t.caption, {kLeft, {-150.f, 0.f}, {260.f, 60.f}}, 36.f);
        auto& value =
            label("Value", row.game_object(), "Off", {kCenter, {0.f, 0.f}, {360.f, 60.f}}, 40.f, kDark);
        controls.toggles.push_back({t.pref, &row, &value});
    }
    // The picture, between the player's name and the keys: what it is, then its value.
    auto& scale = button("RenderScale", c, "", {kBottomLeft, {705.f, 200.f}, {230.f, 60.f}}, {}, kGrey);
    controls.renderScale = &scale;
    controls.renderScaleText =
        &label("Value", scale.game_object(), "", {kCenter, {0.f, 0.f}, {224.f, 58.f}}, 25.f, kDark);
    auto& cap = button("FrameCap", c, "", {kBottomLeft, {705.f, 130.f}, {230.f, 60.f}}, {}, kGrey);
    controls.frameCap = &cap;
    controls.frameCapText =
        &label("Value", cap.game_object(), "", {kCenter, {0.f, 0.f}, {224.f, 58.f}}, 25.f, kDark);
    sp.controls = &controls;
    // In from the card's edge, so the key's badge on its corner stays on the card.
    sp.close = &button("Close", c, "Close", {kBottomRight, {-200.f, 70.f}, {240.f, 70.f}});
    return sp;
}

// Ticks and buttons are filled in the same pass, so entry i of each belongs to
// avatar_sprites()[i].
AvatarPopup avatar_popup(eng::GameObject& parent, bool unscaled) {
    AvatarPopup ap;
    ap.popup = popup("NameAndAvatar", parent, {1200.f, 700.f}, "Your name and picture", unscaled);
    eng::GameObject& c = *ap.popup.card;
    auto& field_bg = panel("PlayerName", c, {kTop, {0.f, -170.f}, {700.f, 80.f}}, {0.95f, 0.95f, 0.95f, 1.f});
    auto& field = field_bg.game_object().add_component<eng::ui::InputField>();
    field.placeholder = "Type your name";
    field.character_limit = 16;
    field.font_size = 40.f;
    ap.field = &field;

    auto& view = panel("Avatars", c, {kCenter, {0.f, -20.f}, {1000.f, 220.f}}, {0.f, 0.f, 0.f, 0.2f});
    auto& scroll = view.game_object().add_component<eng::ui::ScrollView>();
    scroll.vertical = false;
    eng::GameObject& content = layer("Content", view.game_object());
    for (size_t i = 0; i < avatar_sprites().size(); ++i) {
        // Pictures are 180 wide and 250 apart, which leaves 70 between them: the four stand at x
        // 130, 380, 630 and 880.
        auto& b = button("Avatar" + std::to_string(i), content, "",
                         {kLeft, {130.f + 250.f * static_cast<float>(i), 0.f}, {180.f, 180.f}}, {},
                         kAvatarColours[i]);
        // Relies on button() putting an Image on its own object; the result is used without a null
        // check.
        auto* picture = b.game_object().get_component<eng::ui::Image>();
        picture->sprite = avatar_sprites()[i];
        picture->corners = eng::ui::Corners::Round;
        auto& tick = panel("Tick", b.game_object(), {kTopRight, {-20.f, -20.f}, {50.f, 50.f}}, kGreen);
        tick.sprite = "tick_round";
        tick.corners = eng::ui::Corners::Round;
        // The tick overlaps the button's corner, so it must let clicks through to the button. It
        // starts hidden.
        tick.raycast_target = false;
        tick.game_object().set_active(false);
        ap.ticks.push_back(&tick.game_object());
        ap.buttons.push_back(&b);
    }
    ap.scroll = &scroll;
    ap.continueBtn = &button("Continue", c, "Continue", {kBottom, {0.f, 80.f}, {320.f, 90.f}});
    return ap;
}

void record(game::MenuNameAndAvatar& rec, const AvatarPopup& p) {
    // The cast selects the base part of the record, which the popup overload above fills.
    record(static_cast<game::PopupRecord&>(rec), p.popup);
    rec.continueBtn = p.continueBtn;
    rec.field = p.field;
    // Entries are appended to whatever the record already holds, so call this once per record; a
    // second call would double both lists and break the match between index and picture.
    for (auto* t : p.ticks)
        rec.selectIcons.emplace_back(t);
    for (auto* b : p.buttons)
        rec.selectBtns.emplace_back(b);
    rec.scroll = p.scroll;
}

} // namespace content::frontend
