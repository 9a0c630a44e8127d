// Debug log: ordinary and error lines, kept in a ring buffer (tests and the
// console read it), appended to a log file in the data folder, and echoed to
// standard error when verbose. In the file (and on standard error) control
// characters and backslashes are escaped, so one line is always one record;
// a full file is renamed to "<name>.1" (one old file kept) and started anew.
// When the file cannot be opened or written, the lines go to standard error. A record longer
// than kMaxRecord bytes is cut there, its length said in the cut line.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng::log {

enum class Level { Info, Error };

inline constexpr size_t kMaxRecord = 4096;

struct Line {
    uint64_t seq; // increasing, never reused within a run
    Level level;
    std::string text;
};

void info(std::string_view text);
void error(std::string_view text);

// The most recent lines, oldest first (at most `max`).
std::vector<Line> recent(size_t max = 200);
// Lines after the given sequence number (for "what was logged since").
std::vector<Line> since(uint64_t seq);
uint64_t last_seq();
// True when any line (of any level) since `seq` contains `needle`.
bool contains_since(uint64_t seq, std::string_view needle);
void clear();

void set_verbose(bool echo_to_stderr);
// Opens (appends to) a log file, rotated when it would grow past max_bytes (0: never); an empty
// path closes it. False when it cannot be opened (the log then goes to standard error).
bool set_file(const std::filesystem::path& path, uintmax_t max_bytes = 1 << 20);

// Opens the log file again by its name (it was deleted with its folder).
void reopen_file();

// The text as it is written to the file: "\n" for a line feed, "\x1b" for escape, "\\" for a
// backslash.
std::string escaped(std::string_view text);

} // namespace eng::log
