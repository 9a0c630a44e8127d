// Whole-file text I/O in the data folder. Relative paths are taken relative to data_dir();
// absolute paths are used as they are.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The whole file, or nothing when it is missing or unreadable (an unreadable file that exists
// is reported on the error log; a missing one is not).
std::optional<std::string> read_text(const std::filesystem::path& path);

// Replaces the file atomically: writes a temporary file in the same folder, syncs it and renames
// it over the target. On failure returns false, logs an error and leaves the old file untouched;
// the content is kept and written again by the next write_text (of any file) or by
// retry_file_writes(), and read_text of that file returns it meanwhile.
bool write_text(const std::filesystem::path& path, std::string_view content);

// True while a failed write_text is waiting to be redone.
bool pending_file_writes();
// Redoes the failed writes now; true when none is left outstanding.
bool retry_file_writes();

// Removes the temporary files that writes cut short (a killed game) left in `dir`: the hidden
// ".<name>.tmp-<pid>-<n>" files of other processes. Returns how many were removed. Call it
// while holding the data folder (lock_data_dir), when no other copy can be writing there.
int remove_stale_temp_files(const std::filesystem::path& dir);

// True when a regular file (or a link to one) is there.
bool file_exists(const std::filesystem::path& path);

// What the player is told when a file of their progress was kept aside as damaged: "Your saved
// progress was damaged and has been kept aside as FILE; the game starts fresh" (the latest such
// notice of the run, "" when none), and how long ago it was noted. The window shows it once, for
// a few seconds; `on_kept_aside` gets each notice as it happens (the headless game prints it).
std::string kept_aside_notice(double* seconds_ago = nullptr);
void on_kept_aside(void (*tell)(const std::string& notice));

// Renames a damaged file to "<name>.damaged-<UTC yyyymmdd-hhmmss>" (with "-1", "-2"... when that
// name is taken, never replacing anything) and logs an error line naming both files and `why`.
bool move_aside(const std::filesystem::path& path, std::string_view why);
// The same, also telling where the file was kept.
bool move_aside(const std::filesystem::path& path, std::string_view why, std::filesystem::path& kept_as);

} // namespace eng
