// The folder where the game keeps its files (preferences, the inventory save, the log).
#pragma once
#include <filesystem>

namespace eng {

// Resolved on first use: the set_data_dir override, else $ROADSIDE_DATA_DIR, else
// $XDG_DATA_HOME/roadside, else ~/.local/share/roadside. Always absolute; created if missing
// (a folder that cannot be created is reported once, and file operations in it then fail).
std::filesystem::path data_dir();

// Overrides the folder (the --data-dir option, tests). An empty path drops the override so the
// next data_dir() resolves from the environment again.
void set_data_dir(const std::filesystem::path& dir);

} // namespace eng
