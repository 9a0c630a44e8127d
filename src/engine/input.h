// Game input: named axes, virtual keys and the primary pointer, fed by the
// app (keyboard, mouse, touches), the console and the on-screen controls, and
// read by game code during frames.
//
// Axes: "Horizontal", "Vertical" (joystick, -1..1, clamped), "Mouse X",
// "Mouse Y" (look pad: the frame's drag amount, not clamped), or any other
// name. An axis reads as the value last set plus the deltas added for the
// current frame. get_axis is smoothed: it moves towards the raw value at the
// axis' smoothing rate (units per second of unscaled time; 3 for Horizontal
// and Vertical, and jumping to 0 when the sign flips) and equals the raw value
// for axes with rate 0 (the default, Mouse X and Mouse Y included).
//
// Edges: key_down/key_up and pointer_down/pointer_up are true during exactly
// one frame, the first frame that starts after the change (read between frames,
// they tell about the frame just run). Held state and positions change at once.
// The state belongs to the current World; without one, reads are zero/false
// and writes are ignored.
#pragma once
#include <string_view>

#include <glm/glm.hpp>

namespace eng::input {

float get_axis(std::string_view name);
float get_axis_raw(std::string_view name);
void set_axis(std::string_view name, float value);
// Adds to the axis for the next frame only (per-frame drag amounts).
void add_axis_delta(std::string_view name, float delta);
void set_axis_smoothing(std::string_view name, float units_per_second);

bool key_held(std::string_view name);
bool key_down(std::string_view name);
bool key_up(std::string_view name);
void set_key(std::string_view name, bool held);

// Primary pointer (mouse or first touch), pixels with y down.
void set_pointer(glm::vec2 position, bool held);
bool pointer_held();
bool pointer_down();
bool pointer_up();
glm::vec2 pointer_position();
glm::vec2 pointer_delta(); // movement during the current frame's input

// Releases every key and the pointer and zeroes the axes (focus lost).
void reset();

} // namespace eng::input
