// Turns SDL events (keyboard, mouse, touch, game controller) into the
// engine's input: the joystick and look axes, virtual keys, the primary
// pointer, and taps on the interface through the widget hit test.
#pragma once
#include <SDL.h>

#include <array>
#include <glm/glm.hpp>
#include <map>
#include <set>

#include "app/window/key_bindings.h"

namespace app::window {

enum class WindowCommand { None, Quit, ToggleFullscreen, ToggleInspector, ToggleFrameRate };

class DesktopInput {
  public:
    DesktopInput();
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // Pixels per window coordinate (HiDPI) and the drawable size.
    void set_view(glm::vec2 drawable_size, float pixels_per_point);
    // `ui_blocked_*`: the developer inspector has the mouse or keyboard.
    WindowCommand handle(const SDL_Event& e, bool ui_blocked_mouse, bool ui_blocked_keys);
    // Before each simulation step: joystick axes and the gamepad's look.
    void before_step();
    // The player's look settings: a multiplier of every look movement
    // (mouse, stick; kept within 0.1..5, 1 when not a number) and whether
    // looking up and down is inverted.
    void set_look_settings(float sensitivity, bool invert_y);
    float look_sensitivity() const { return m_sensitivity; }
    // The window lost focus: let go of everything.
    void release_all();

    // Mouse look: with `drag` false (the default on the desktop) the pointer
    // is captured while the view is in play (no panel or popup open, the
    // window focused, the inspector not using the mouse, Alt not held) and
    // every movement turns the view; the left button then holds the control
    // in reach (fill, spray, restore, fire). With `drag` true the view turns
    // while the left button drags over it, as on a touch screen.
    void set_drag_to_look(bool drag) { m_drag_mode = drag; }
    // Once a frame, after the events: captures or frees the pointer.
    void update_capture(bool window_focused, bool inspector_mouse);
    bool pointer_captured() const { return m_captured; }
    // Whether the view takes the mouse now: the look pad is up and no panel
    // or popup is open.
    static bool view_in_play();

    // Look amount per pixel of mouse movement (the look pad's feel).
    static constexpr float kLookPerPixel = 0.1f;
    // Look amount per step with a stick fully over.
    static constexpr float kStickLookPerStep = 0.6f;

  private:
    void key(SDL_Scancode sc, const char* name, bool down, bool repeat);
    void press_control(Action a, bool down);
    void fast_fill(bool down);
    void set_capture(bool on);
    void action(Action a, bool down);
    void update_fill_hold();
    glm::vec2 to_pixels(float x, float y) const;
    void look(glm::vec2 delta_pixels);
    int pointer_for_finger(SDL_FingerID f, bool allocate);

    float m_sensitivity = 1.f;
    bool m_invert_y = false;
    glm::vec2 m_drawable{1280.f, 720.f};
    float m_ppp = 1.f;
    std::map<SDL_Scancode, Action> m_move_keys; // walking keys held, with what they walk
    glm::vec2 m_pad_move{0.f}, m_pad_look{0.f};
    glm::vec2 m_written{0.f}; // joystick axes we last wrote
    bool m_mouse_held = false, m_drag_look = false, m_right_look = false;
    bool m_drag_mode = false, m_captured = false, m_alt_held = false;
    bool m_mouse_holds = false;     // the captured left button holds a control
    bool m_pause_swallowed = false; // the Esc now down came just after an ad card closed itself
    // Fill control held by Space, a trigger, or both.
    bool m_fill_key = false, m_fill_trigger = false, m_fill_held = false;
    std::map<SDL_FingerID, int> m_fingers;
    std::map<int, SDL_GameController*> m_pads;
};

} // namespace app::window
