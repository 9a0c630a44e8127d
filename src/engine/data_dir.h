// The folder where the game keeps its files (preferences, the inventory save, the log).
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// Resolved on first use: the set_data_dir override, else $ROADSIDE_DATA_DIR, else
// $XDG_DATA_HOME/roadside, else ~/.local/share/roadside. Always absolute; created if missing
// (a folder that cannot be created is reported once, and file operations in it then fail).
std::filesystem::path data_dir();

// One running copy of the game per data folder: an advisory lock on "roadside.lock" in the
// folder, held until the process ends (the system drops it when the process dies, so a kill
// never leaves it stale). Taken once; later calls report the first outcome.
enum class DataDirLock {
    Held,       // this process has the folder
    InUse,      // another running copy has it
    Unwritable, // no file can be made there (progress cannot be kept)
};
// `why` gets a sentence for the player when the lock is not held.
DataDirLock lock_data_dir(std::string* why = nullptr);

// The data folder deleted while the game runs: makes it again (with its log file and its lock)
// and says so on the error log; true when it had gone and was made again. The preference store
// and the file writes call it before they write.
bool ensure_data_dir();

// Whether a file name in the data folder is one the game keeps there itself (the preference
// store and its journals, the save file, the log and its older part, the lock, a file kept
// aside as damaged or being written), compared without regard to case. Nothing else may write
// such a file (the analytics file is checked against it).
bool is_game_file_name(std::string_view name);

// Overrides the folder (the --data-dir option, tests). An empty path drops the override so the
// next data_dir() resolves from the environment again.
void set_data_dir(const std::filesystem::path& dir);

} // namespace eng
