#include "app/window/desktop_input.h"

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "app/window/key_targets.h"
#include "engine/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"
#include "engine/ui/stack_layer.h"
#include "engine/ui/touch_controls.h"
#include "engine/world.h"
#include "game/frontend/player_settings.h"
#include "platform/ads.h"

namespace app::window {
namespace {

constexpr const char* kFillKey = "Fill"; // the fill control follows this virtual key
constexpr float kStickDeadZone = 0.18f;
// An Esc this soon after an ad card's countdown closed it was meant for the
// card's Close: it does not also close (resume) the panel under the card.
constexpr double kEscapeAfterCardSeconds = 0.3;
// Pointer ids of the keys and the captured mouse button pressing controls,
// apart from the mouse (0) and touches (1..15).
constexpr int kMouseHoldPointer = 99;
constexpr int kShiftPointer = 98;
int key_pointer(app::window::Action a) {
    return 100 + int(a);
}

float stick(Sint16 v) {
    float f = std::clamp(float(v) / 32767.f, -1.f, 1.f);
    return std::abs(f) < kStickDeadZone ? 0.f : f;
}

#ifdef __EMSCRIPTEN__
bool pointer_locked() {
    EmscriptenPointerlockChangeEvent status{};
    return emscripten_get_pointerlock_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.isActive;
}
#endif

} // namespace

#ifdef __EMSCRIPTEN__
extern "C" void roadside_want_pointer_lock(int want); // web/glue/library_roadside.js
#endif

DesktopInput::DesktopInput() {
    // Touches come as finger events; no synthesized mouse on top.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The opposite direction is switched off too, so the mouse does not also arrive as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// Closes the controllers opened in handle(), so this object must be destroyed before SDL is shut
// down.
DesktopInput::~DesktopInput() {
    for (auto& [id, pad] : m_pads)
        SDL_GameControllerClose(pad);
}

void DesktopInput::set_view(glm::vec2 drawable_size, float pixels_per_point) {
    m_drawable = drawable_size;
    // A scale of zero or less falls back to 1, which keeps pointer positions from collapsing onto
    // the origin.
    m_ppp = pixels_per_point > 0.f ? pixels_per_point : 1.f;
}

glm::vec2 DesktopInput::to_pixels(float x, float y) const {
    return glm::vec2(x, y) * m_ppp;
}

void DesktopInput::set_look_settings(float sensitivity, bool invert_y) {
    m_sensitivity = std::isfinite(sensitivity) ? std::clamp(sensitivity, game::PlayerSettings::kMinLook,
                                                            game::PlayerSettings::kMaxLook)
                                               : 1.f;
    m_invert_y = invert_y;
}

// Dividing by the drawable height makes a drag over the same share of the window turn the view
// equally at any resolution. With sensitivity 1, 10 pixels give 1.0 at a height of 1080 and 0.5 at
// 2160. SDL counts y downwards, hence the minus sign in the normal, not inverted, case.
void DesktopInput::look(glm::vec2 d) {
    // Pixels to the interface's reference units (1080 high), y up.
    const float units = 1080.f / std::max(m_drawable.y, 1.f) * m_sensitivity;
    eng::input::add_axis_delta("Mouse X", d.x * units * kLookPerPixel);
    eng::input::add_axis_delta("Mouse Y", (m_invert_y ? d.y : -d.y) * units * kLookPerPixel);
}

// Maps SDL's finger ids to the small pointer ids 0..15, taking the lowest free one: with fingers
// on 0 and 1, lifting the first lets the next touch have 0. Only a finger going down may allocate.
// A motion or lift of an unknown finger, for instance after release_all(), gives -1 and is ignored
// by the caller, as is a touch when no id is free.
int DesktopInput::pointer_for_finger(SDL_FingerID f, bool allocate) {
    auto it = m_fingers.find(f);
    if (it != m_fingers.end()) return it->second;
    if (!allocate) return -1;
    // The first touch is the primary pointer unless the mouse holds it.
    for (int id = m_mouse_held ? 1 : 0; id < 16; ++id) {
        bool used =
            std::any_of(m_fingers.begin(), m_fingers.end(), [&](auto& kv) { return kv.second == id; });
        if (!used) return m_fingers[f] = id;
    }
    return -1;
}

WindowCommand DesktopInput::handle(const SDL_Event& e, bool ui_blocked_mouse, bool ui_blocked_keys) {
    namespace ui = eng::ui;
    switch (e.type) {
    case SDL_QUIT:
        return WindowCommand::Quit;
    case SDL_MOUSEBUTTONDOWN: {
        if (ui_blocked_mouse || e.button.which == SDL_TOUCH_MOUSEID) break;
        ui::show_touch_controls(false); // a mouse: the keys and the view do the work

        if (m_captured) {
            // The pointer turns the view; the left button holds the control in reach.
            if (e.button.button == SDL_BUTTON_LEFT && !m_mouse_holds) {
                for (Action a : {Action::HoldFill, Action::VirtualX, Action::VirtualN, Action::VirtualM})
                    if (ui::Button* b = key_target(a)) {
                        m_mouse_holds = true;
                        ui::press_widget(*b, kMouseHoldPointer);
                        break;
                    }
            }
            break;
        }
        const glm::vec2 p = to_pixels(float(e.button.x), float(e.button.y));
        if (e.button.button == SDL_BUTTON_LEFT) {
            m_mouse_held = true;
            ui::feed_pointer(p, true, 0);
            m_drag_look = !ui::pointer_over_ui(0);
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
            m_right_look = true;
            SDL_SetRelativeMouseMode(SDL_TRUE);
        }
        break;
    }
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button == SDL_BUTTON_LEFT && m_mouse_holds) {
            m_mouse_holds = false;
            ui::release_widget(kMouseHoldPointer);
        }
        const glm::vec2 p = to_pixels(float(e.button.x), float(e.button.y));
        if (e.button.button == SDL_BUTTON_LEFT && m_mouse_held) {
            m_mouse_held = false;
            m_drag_look = false;
            ui::feed_pointer(p, false, 0);
        } else if (e.button.button == SDL_BUTTON_RIGHT && m_right_look) {
            m_right_look = false;
            SDL_SetRelativeMouseMode(SDL_FALSE);
        }
        break;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        const glm::vec2 d = to_pixels(float(e.motion.xrel), float(e.motion.yrel));
        if (m_captured || m_right_look) {
            look(d);
            break;
        }
        if (ui_blocked_mouse && !m_mouse_held) break;
        ui::feed_pointer(to_pixels(float(e.motion.x), float(e.motion.y)), m_mouse_held, 0);
        if (m_drag_look) look(d);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const glm::vec2 p{e.tfinger.x * m_drawable.x, e.tfinger.y * m_drawable.y};
        if (e.type == SDL_FINGERDOWN) ui::show_touch_controls(true);
        const int id = pointer_for_finger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) break;
        if (e.type == SDL_FINGERDOWN)
            ui::pointer_down(p, id);
        else if (e.type == SDL_FINGERMOTION)
            ui::pointer_move(p, id);
        else {
            ui::pointer_up(p, id);
            m_fingers.erase(e.tfinger.fingerId);
        }
        break;
    }
    case SDL_TEXTINPUT:
        if (!ui_blocked_keys && ui::focused_input()) ui::text_input(e.text.text);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        const SDL_Scancode sc = e.key.keysym.scancode;
        if (down && sc == SDL_SCANCODE_F1) return WindowCommand::ToggleInspector;
        if (down && sc == SDL_SCANCODE_F3 && !e.key.repeat) return WindowCommand::ToggleFrameRate;
        if (down && sc == SDL_SCANCODE_F11 && !e.key.repeat) return WindowCommand::ToggleFullscreen;
        if (sc == SDL_SCANCODE_LALT || sc == SDL_SCANCODE_RALT) m_alt_held = down; // frees the pointer
        if ((sc == SDL_SCANCODE_LSHIFT || sc == SDL_SCANCODE_RSHIFT) && !e.key.repeat) fast_fill(down);
        // A walking key let go always stops its walk, whoever takes the keys now
        // (a text field, the inspector): none is left walking after.
        if (!down && m_move_keys.erase(sc)) break;
        if (ui_blocked_keys) break;
        if (down && m_fingers.empty()) ui::show_touch_controls(false);
        // The settings panel waiting for a key to rebind takes this one.
        if (down && !e.key.repeat && take_key_for_rebinding(SDL_GetKeyName(e.key.keysym.sym))) break;
        if (ui::focused_input()) {
            // Typing a name: the keys edit the text, not the game.
            if (!down) break;
            switch (sc) {
            case SDL_SCANCODE_BACKSPACE:
                ui::key_input(ui::Key::Backspace);
                break;
            case SDL_SCANCODE_DELETE:
                ui::key_input(ui::Key::Delete);
                break;
            case SDL_SCANCODE_LEFT:
                ui::key_input(ui::Key::Left);
                break;
            case SDL_SCANCODE_RIGHT:
                ui::key_input(ui::Key::Right);
                break;
            case SDL_SCANCODE_HOME:
                ui::key_input(ui::Key::Home);
                break;
            case SDL_SCANCODE_END:
                ui::key_input(ui::Key::End);
                break;
            case SDL_SCANCODE_RETURN:
            case SDL_SCANCODE_KP_ENTER:
                ui::key_input(ui::Key::Enter);
                break;
            case SDL_SCANCODE_ESCAPE:
                ui::key_input(ui::Key::Escape);
                break;
            default:
                break;
            }
            break;
        }
        // The key's name on this keyboard layout; the scancode's when the
        // event names no key (synthesized events).
        key(sc, e.key.keysym.sym ? SDL_GetKeyName(e.key.keysym.sym) : SDL_GetScancodeName(sc), down,
            e.key.repeat != 0);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
            m_pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        break;
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = m_pads.find(e.cdevice.which);
        if (it != m_pads.end()) {
            SDL_GameControllerClose(it->second);
            m_pads.erase(it);
            m_pad_move = m_pad_look = glm::vec2(0.f);
            m_fill_trigger = false;
            update_fill_hold();
        }
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const float v = stick(e.caxis.value);
        switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            m_pad_move.x = v;
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            m_pad_move.y = -v;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            m_pad_look.x = v;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            m_pad_look.y = -v;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
            bool held = v > 0.5f;
            if (!held && e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
                // Either trigger holds: keep holding while the other is down.
                if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.caxis.which))
                    held = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 16000;
            } else if (!held) {
                if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.caxis.which))
                    held = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 16000;
            }
            if (held != m_fill_trigger) {
                m_fill_trigger = held;
                update_fill_hold();
            }
            break;
        }
        default:
            break;
        }
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
            action(Action::Interact, down);
            break;
        case SDL_CONTROLLER_BUTTON_Y:
            action(Action::Confirm, down);
            break;
        case SDL_CONTROLLER_BUTTON_START:
            action(Action::Pause, down);
            break;
        case SDL_CONTROLLER_BUTTON_X:
            action(Action::VirtualX, down);
            break;
        case SDL_CONTROLLER_BUTTON_B:
            action(Action::VirtualN, down);
            break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            action(Action::VirtualM, down);
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    return WindowCommand::None;
}

// Walking actions are stored per physical key for before_step(), so two keys for one direction can
// overlap and releasing one keeps the walk going. Other actions go to action() at once, without
// the keyboard's repeats.
void DesktopInput::key(SDL_Scancode sc, const char* name, bool down, bool repeat) {
    // The arrow keys always walk; every other key does what the settings
    // bind it to now (key_bindings.h), so a rebound key applies at once.
    std::optional<Action> bound;
    switch (sc) {
    case SDL_SCANCODE_UP:
        bound = Action::MoveForward;
        break;
    case SDL_SCANCODE_DOWN:
        bound = Action::MoveBack;
        break;
    case SDL_SCANCODE_LEFT:
        bound = Action::MoveLeft;
        break;
    case SDL_SCANCODE_RIGHT:
        bound = Action::MoveRight;
        break;
    case SDL_SCANCODE_KP_ENTER:
        bound = Action::Confirm;
        break;
    default:
        bound = action_for_key(name);
        break;
    }
    if (!down) {
        // A walking key lets go of what it was pressed for, even if rebound meanwhile.
        if (m_move_keys.erase(sc)) return;
    }
    if (!bound) return;
    switch (*bound) {
    case Action::MoveForward:
    case Action::MoveBack:
    case Action::MoveLeft:
    case Action::MoveRight:
        if (down) m_move_keys[sc] = *bound;
        return;
    default:
        break;
    }
    if (!repeat) action(*bound, down);
}

void DesktopInput::action(Action a, bool down) {
    if (a == Action::Pause) {
        if (down && platform::ads::Service::card_ran_out_within(kEscapeAfterCardSeconds)) {
            m_pause_swallowed = true;
            return;
        }
        if (!down && m_pause_swallowed) {
            m_pause_swallowed = false;
            return;
        }
    }
    // The tools and the fill control also read the virtual keys (scripts
    // and the gamepad hold them too).
    if (const char* vk = virtual_key(a); *vk) eng::input::set_key(vk, down);
    if (a == Action::HoldFill) {
        m_fill_key = down;
        update_fill_hold();
    }
    press_control(a, down);
}

void DesktopInput::fast_fill(bool down) {
    // Shift holds the virtual key "Fast" and, when shown, the panel's fast button.
    eng::input::set_key("Fast", down);
    if (!down)
        eng::ui::release_widget(kShiftPointer);
    else if (eng::ui::Button* b = fast_fill_target())
        eng::ui::press_widget(*b, kShiftPointer);
}

void DesktopInput::press_control(Action a, bool down) {
    // A key works its control as a finger would: pressed while the key is
    // down (a hold), clicked when it is let go (a tap).
    if (!down) {
        eng::ui::release_widget(key_pointer(a));
        return;
    }
    if (eng::ui::Button* b = key_target(a))
        eng::ui::press_widget(*b, key_pointer(a));
    else if (a == Action::Pause)
        pause_without_button();
}

bool DesktopInput::view_in_play() {
    if (!eng::World::exists() || eng::ui::focused_input() || eng::ui::top_panel()) return false;
    for (eng::ui::TouchPad* pad : eng::world().find_objects_of_type<eng::ui::TouchPad>())
        if (pad->is_active_and_enabled()) return true;
    return false;
}

void DesktopInput::update_capture(bool window_focused, bool inspector_mouse) {
    const bool want = !m_drag_mode && window_focused && !inspector_mouse && !m_alt_held && view_in_play();
#ifdef __EMSCRIPTEN__
    // A browser locks the pointer only during a click or key press, and Esc always frees
    // it: the page asks for it while the view is in play (web/glue), never for a touch
    // screen, and the view has the mouse while the lock holds. Until then the pointer is
    // free (for the buttons).
    set_capture(want && pointer_locked());
    roadside_want_pointer_lock(want && !eng::ui::touch_controls_shown() ? 1 : 0);
    return;
#endif
    set_capture(want);
}

void DesktopInput::set_capture(bool on) {
    if (on == m_captured) return;
    m_captured = on;
    if (on) {
        // A press begun on the free pointer ends here: the view has the mouse now.
        if (m_mouse_held) eng::ui::feed_pointer(eng::ui::screen_size() * 0.5f, false, 0);
        m_mouse_held = m_drag_look = m_right_look = false;
    } else if (m_mouse_holds) {
        m_mouse_holds = false;
        eng::ui::release_widget(kMouseHoldPointer, false); // let go, not a tap
    }
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
        // Freed, the pointer comes back in the middle, where panels are.
        if (!on)
            if (SDL_Window* w = SDL_GetMouseFocus()) {
                int ww = 0, wh = 0;
                SDL_GetWindowSize(w, &ww, &wh);
                SDL_WarpMouseInWindow(w, ww / 2, wh / 2);
            }
    }
}

// Sends only changes of the combined state: with Space and a trigger both down, letting go of one
// sends nothing, and the key goes up when the second is released.
void DesktopInput::update_fill_hold() {
    // The refuelling panel holds its fill control while the virtual key
    // "Fill" is down (Space, or either trigger).
    const bool want = m_fill_key || m_fill_trigger;
    if (want == m_fill_held) return;
    m_fill_held = want;
    eng::input::set_key(kFillKey, want);
}

// Opposite keys cancel to 0. Keys and stick add up and are then limited: a key for 1 with the
// stick at 0.7 gives 1, not 1.7.
void DesktopInput::before_step() {
    auto held = [&](Action a) {
        for (const auto& [sc, action] : m_move_keys)
            if (action == a) return true;
        return false;
    };
    glm::vec2 keys{0.f};
    keys.x = float(held(Action::MoveRight)) - float(held(Action::MoveLeft));
    keys.y = float(held(Action::MoveForward)) - float(held(Action::MoveBack));
    const glm::vec2 move = glm::clamp(keys + m_pad_move, glm::vec2(-1.f), glm::vec2(1.f));
    // Only write on change, so the on-screen joystick keeps its own values.
    if (move.x != m_written.x) eng::input::set_axis("Horizontal", move.x);
    if (move.y != m_written.y) eng::input::set_axis("Vertical", move.y);
    m_written = move;
    // Stick events come only when the position changes, so the look is added again at each step
    // for as long as the stick is held over.
    if (m_pad_look != glm::vec2(0.f)) {
        eng::input::add_axis_delta("Mouse X", m_pad_look.x * kStickLookPerStep * m_sensitivity);
        eng::input::add_axis_delta("Mouse Y", (m_invert_y ? -m_pad_look.y : m_pad_look.y) *
                                                  kStickLookPerStep * m_sensitivity);
    }
}

void DesktopInput::release_all() {
    namespace ui = eng::ui;
    if (m_mouse_held) ui::feed_pointer(ui::screen_size() * 0.5f, false, 0);
    for (auto& [finger, id] : m_fingers)
        ui::pointer_up(ui::screen_size() * 0.5f, id);
    m_fingers.clear();
    m_fill_held = m_fill_key = m_fill_trigger = false;
    m_mouse_held = m_drag_look = m_right_look = m_alt_held = false;
    for (const Binding& b : bindings())
        eng::ui::release_widget(key_pointer(b.action), false);
    if (m_mouse_holds) eng::ui::release_widget(kMouseHoldPointer, false);
    eng::ui::release_widget(kShiftPointer, false);
    m_mouse_holds = false;
    set_capture(false);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(SDL_FALSE);
    m_move_keys.clear();
    m_pad_move = m_pad_look = m_written = glm::vec2(0.f);
    eng::input::reset();
}

} // namespace app::window
