/*
 * Keeps the newest log lines in memory and copies each one, escaped to a single line, to a log
 * file, to standard error or to both. Every record goes through write(), which cuts it, numbers
 * it, stores it and then does the output, all on one shared State. The public functions take that
 * state's mutex, while the file helpers expect it to be held already.
 */
#include "engine/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>

namespace eng::log {
namespace {

constexpr size_t kCapacity = 4000;

struct State {
    std::mutex mutex; // the native ad callbacks may log from another thread
    std::deque<Line> lines;
    // Number of the newest line, so the first line gets 1. It keeps counting when lines are
    // dropped or cleared, so a number a caller holds stays usable with since().
    uint64_t seq = 0;
    bool verbose = false;
    int fd = -1; // the log file
    std::filesystem::path path;
    // `size` is a running count of the file's bytes, which saves asking the system before each
    // record. A `max_bytes` of 0 means no limit.
    uintmax_t size = 0, max_bytes = 0;
    bool file_failed = false; // lines go to standard error instead
};

State& state() {
    static State s;
    return s;
}

// One ::write may take only part of the data, so this loops over the rest and retries when a
// signal interrupts it.
bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

void to_stderr(std::string_view text) {
    write_all(STDERR_FILENO, text);
}

void close_file(State& s) {
    if (s.fd >= 0) ::close(s.fd);
    s.fd = -1;
}

// Call with the mutex held. Reports on standard error, as the log itself cannot be written.
bool open_file(State& s) {
    s.fd = ::open(s.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (s.fd < 0) {
        to_stderr("roadside: cannot open log file " + s.path.string() + ": " + std::strerror(errno) +
                  "; the log goes to standard error\n");
        s.file_failed = true;
        return false;
    }
    struct stat st {};
    s.size = ::fstat(s.fd, &st) == 0 ? static_cast<uintmax_t>(st.st_size) : 0;
    return true;
}

// The full file becomes "<name>.1" (replacing the older one) and a new file is started.
void rotate(State& s) {
    close_file(s);
    std::filesystem::path old = s.path;
    old += ".1";
    ::rename(s.path.c_str(), old.c_str());
    open_file(s);
}

// A record longer than kMaxRecord is cut (at a character boundary) and says how long it was, so
// that one huge value cannot fill the rotated log and push the history before it out.
std::string capped(std::string_view text) {
    if (text.size() <= kMaxRecord) return std::string(text);
    size_t cut = kMaxRecord;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If the first byte left out is one,
    // the cut moves back to that character's lead byte, so no half character stays.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "... [cut: the record is " + std::to_string(text.size()) +
           " bytes long]";
}

void write(Level level, std::string_view whole) {
    const std::string text = capped(whole);
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.lines.push_back(Line{++s.seq, level, text});
    if (s.lines.size() > kCapacity) s.lines.pop_front();
    if (!s.verbose && s.fd < 0 && !s.file_failed) return;
    std::string record = (level == Level::Error ? "[error] " : "") + escaped(text) + '\n';
    if (s.fd >= 0) {
        // With a limit of 100, 90 bytes written and a record of 20, the file is rotated first and
        // the record opens the new one. An empty file is never rotated, so a record above the
        // limit is still written.
        if (s.max_bytes > 0 && s.size > 0 && s.size + record.size() > s.max_bytes) rotate(s);
        // Checked again because rotate() may have failed to reopen the file; the record then goes
        // to standard error below.
        if (s.fd >= 0 && write_all(s.fd, record)) {
            s.size += record.size();
        } else if (s.fd >= 0) {
            to_stderr("roadside: cannot write the log file " + s.path.string() + ": " + std::strerror(errno) +
                      "; the log goes to standard error\n");
            close_file(s);
            s.file_failed = true;
        }
    }
    if (s.verbose || s.file_failed) to_stderr(record);
}

} // namespace

std::string escaped(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // Other control bytes become hex, so 0x1b is written as \x1b. Bytes from 0x80 up pass
            // unchanged, which keeps UTF-8 text readable.
            if (c < 0x20 || c == 0x7f) {
                out += "\\x";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

void info(std::string_view text) {
    write(Level::Info, text);
}
void error(std::string_view text) {
    write(Level::Error, text);
}

std::vector<Line> recent(size_t max) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    size_t n = std::min(max, s.lines.size());
    return std::vector<Line>(s.lines.end() - static_cast<std::ptrdiff_t>(n), s.lines.end());
}

std::vector<Line> since(uint64_t seq) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::vector<Line> out;
    for (const Line& l : s.lines)
        if (l.seq > seq) out.push_back(l);
    return out;
}

uint64_t last_seq() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.seq;
}

bool contains_since(uint64_t seq, std::string_view needle) {
    // since() locks and returns a copy, so the mutex must not be held here: it is not recursive.
    for (const Line& l : since(seq))
        if (l.text.find(needle) != std::string::npos) return true;
    return false;
}

void clear() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

void set_verbose(bool echo) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.verbose = echo;
}

void reopen_file() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.path.empty()) return;
    close_file(s);
    // Gives a file that failed earlier another try; open_file() sets the flag again if it fails.
    s.file_failed = false;
    open_file(s);
}

bool set_file(const std::filesystem::path& path, uintmax_t max_bytes) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    close_file(s);
    s.path = path;
    s.max_bytes = max_bytes;
    s.file_failed = false;
    if (path.empty()) return true;
    if (!open_file(s)) return false;
    if (max_bytes > 0 && s.size >= max_bytes) rotate(s);
    return s.fd >= 0;
}

} // namespace eng::log
