// Pointer and keyboard input for the interface: hit testing, pointer
// dispatch, programmatic clicks for the console, and typed text.
//
// Draw order (and so hit order, reversed): root canvases by sort_order (ties:
// hierarchy order), then each canvas' hierarchy depth-first, a parent before
// its children, later siblings on top. The hit test skips inactive objects,
// disabled widgets, widgets with raycast_target false, widgets under a canvas
// group that does not block raycasts, and points outside an enclosing
// clipping ScrollView.
//
// The app feeds the pointer with feed_pointer (or pointer_down/move/up) between
// frames. Several pointers (touches) may be down at once, told apart by id.
#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/ui/widget.h"

namespace eng::ui {

class Button;
class InputField;

// The top-most raycast target under the point (pixels, y down), or nullptr.
Widget* hit_test(glm::vec2 screen_point);

// Pointer dispatch. Each also updates the primary pointer of engine/input.h
// for pointer id 0.
void pointer_down(glm::vec2 p, int pointer_id = 0);
void pointer_move(glm::vec2 p, int pointer_id = 0);
void pointer_up(glm::vec2 p, int pointer_id = 0);
// Convenience for the app: sends down/move/up from the pointer's new state.
void feed_pointer(glm::vec2 p, bool held, int pointer_id = 0);
// Pixels the pointer must travel before a drag begins on widgets that use it.
inline float drag_threshold = 10.f;
// The widget a pointer pressed (nullptr when up or pressing nothing).
Widget* pressed_widget(int pointer_id = 0);
// True while the pointer went down over a widget (not the 3D view).
bool pointer_over_ui(int pointer_id = 0);

// A key or a captured mouse button acting as a finger on w: the press goes to
// w (or the nearest ancestor that takes presses) whatever lies over it, and
// the release clicks it when it is still live, as a tap would (`click` false:
// a release without a click, when the window lost focus). A pointer id of its
// own per key keeps it apart from the mouse and touches.
void press_widget(Widget& w, int pointer_id);
void release_widget(int pointer_id, bool click = true);

// Why a button cannot be clicked: "" when it can, otherwise a short reason
// ("'HUD/pause' is inactive", "button is not interactable", "canvas group on
// 'HUD/popup' is not interactable", "canvas group on 'HUD/popup' lets touches
// through", "not under a Canvas", ...).
std::string why_not_clickable(const Button& b);
// Clicks the button as a tap would (on_click only): returns "" when it
// clicked, else why_not_clickable's reason.
std::string click(Button& b);
// A widget drawn over the centre of w that would take a real tap, or nullptr.
Widget* covered_by(Widget& w);

// Keyboard input for the focused InputField.
enum class Key { Backspace, Delete, Left, Right, Home, End, Enter, Escape };
void text_input(std::string_view utf8);
void key_input(Key key);
InputField* focused_input();

} // namespace eng::ui
