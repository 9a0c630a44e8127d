// The picture's settings: the render scale of the 3D scene and the frame
// cap. Stored in the preference store at once; the window reads the same
// keys with its other live settings, so a change applies while playing.
//
// Keys: "RenderScale" (int: 0 automatic, or 100, 75, 50 percent; default
// automatic) and "FrameCap" (int: 0 the display's rate, 30, 60, 120, or -1
// unlimited; default the display's rate). Any other stored value reads as
// the default.
#pragma once
#include <string>

namespace game::DisplaySettings {

int render_scale();
void set_render_scale(int value);
// The next choice after the current one (Auto, 100 %, 75 %, 50 %, Auto...).
void next_render_scale();
std::string render_scale_label(); // "Auto", "75 %"

int frame_cap();
void set_frame_cap(int value);
// Display rate, 30, 60, 120, none, Display rate...
void next_frame_cap();
std::string frame_cap_label(); // "Display rate", "60 fps", "None"

} // namespace game::DisplaySettings
