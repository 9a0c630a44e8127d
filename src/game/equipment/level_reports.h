// How the side-job tools reach the level being played: its UpdateData and
// UiAnims, and the game manager's mode. A missing game manager or level is
// skipped.
#pragma once

namespace game {

// UpdateData of the current level, when there is one.
void report_update_data();
// UiAnims of the current level, when there is one.
void report_ui_anims();
// true when the game manager plays the story mode (tools then report less).
bool story_mode();

} // namespace game
