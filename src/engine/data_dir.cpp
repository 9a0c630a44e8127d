/*
 * Resolves the data folder once and remembers it, takes a lock file in it for the process, and
 * makes both again if the folder disappears. The locking and repair functions get their path from
 * data_dir(), so an override has to be set before lock_data_dir() to decide which folder is
 * locked. The chosen path is shared under one mutex; the lock's outcome is kept separately under
 * another.
 */
#include "engine/data_dir.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include "engine/log.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

struct State {
    std::mutex mutex;
    std::optional<fs::path> override_dir;
    std::optional<fs::path> resolved;
};

State& state() {
    static State s;
    return s;
}

const char* env(const char* name) {
    const char* v = std::getenv(name);
    // A variable set to an empty string counts as unset, so the caller moves on to its next
    // choice.
    return v && *v ? v : nullptr;
}

fs::path home_dir() {
    if (const char* home = env("HOME")) return home;
    // No $HOME (started from a service or a bare environment): ask the password database.
    std::string buf(16384, '\0');
    passwd pw{};
    passwd* found = nullptr;
    // pw_dir points into buf, so the path has to be built from it before buf goes away.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return fs::temp_directory_path();
}

fs::path from_environment() {
    if (const char* dir = env("ROADSIDE_DATA_DIR")) return dir;
    // Relative XDG values are invalid and must be ignored.
    if (const char* xdg = env("XDG_DATA_HOME"); xdg && xdg[0] == '/') return fs::path(xdg) / "roadside";
    return home_dir() / ".local" / "share" / "roadside";
}

} // namespace

fs::path data_dir() {
    State& s = state();
    std::string failure;
    fs::path dir;
    {
        std::lock_guard lock(s.mutex);
        if (s.resolved) return *s.resolved;
        dir = s.override_dir ? *s.override_dir : from_environment();
        std::error_code ec;
        // Absolute now, so that a later change of the working folder does not move the data.
        if (fs::path abs = fs::absolute(dir, ec); !ec) dir = abs.lexically_normal();
        fs::create_directories(dir, ec);
        if (ec) failure = ec.message();
        // Remembered even when creation failed, so later calls return the same path without
        // logging again until set_data_dir() clears it.
        s.resolved = dir;
    }
    // Logged after the mutex is released: it is not recursive, so a logger that asked for
    // data_dir() under it would deadlock.
    if (!failure.empty()) log::error("cannot create the data folder " + dir.string() + ": " + failure);
    return dir;
}

DataDirLock lock_data_dir(std::string* why) {
    static std::mutex mutex;
    static std::optional<DataDirLock> outcome;
    static std::string reason;
    std::lock_guard lock(mutex);
    if (!outcome) {
        fs::path dir = data_dir();
        fs::path file = dir / "roadside.lock";
        int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            outcome = DataDirLock::Unwritable;
            reason = "cannot write in the data folder " + dir.string() + " (" + std::strerror(errno) + ")";
        } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Saved first, because pread and close may overwrite errno before it is examined
            // below.
            int err = errno;
            char pid[32] = {};
            ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
            std::string holder = n > 0 ? std::string(pid, static_cast<size_t>(n)) : std::string();
            while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' '))
                holder.pop_back();
            ::close(fd);
            // EWOULDBLOCK means the lock is held through another open of the file; other errors
            // mean that locking itself failed.
            if (err == EWOULDBLOCK) {
                outcome = DataDirLock::InUse;
                reason = "the data folder " + dir.string() + " is in use by another copy of the game" +
                         (holder.empty() ? "" : " (process " + holder + ")");
            } else {
                outcome = DataDirLock::Unwritable;
                reason = "cannot lock the data folder " + dir.string() + " (" + std::strerror(err) + ")";
            }
        } else {
            // The holder's process id, for the message of a second copy; the fd stays open.
            std::string pid = std::to_string(::getpid()) + "\n";
            // Truncating first keeps digits of an older, longer id out: "4321" written over
            // "123456" would leave a stray "6" on a second line. A failure here is only logged,
            // since the lock is already held.
            if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0)
                log::error("cannot write the lock file " + file.string() + ": " + std::strerror(errno));
            outcome = DataDirLock::Held;
        }
    }
    if (why) *why = reason;
    return *outcome;
}

bool ensure_data_dir() {
    const fs::path dir = data_dir();
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return false;
    fs::create_directories(dir, ec);
    if (ec) {
        log::error("the data folder " + dir.string() + " has gone and cannot be made again (" + ec.message() +
                   "); progress is kept in memory");
        // False covers both a folder that is still there and one that could not be remade; only
        // the log tells them apart.
        return false;
    }
    log::reopen_file(); // its file went with the folder
    log::error("the data folder " + dir.string() +
               " was deleted while the game ran; it was made again and progress is written there anew");
    // The lock went with it: take it again, so that a second copy cannot start on the new folder.
    int fd = ::open((dir / "roadside.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // On success fd is left open on purpose, because closing it would drop the lock.
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        std::string pid = std::to_string(::getpid()) + "\n";
        if (::pwrite(fd, pid.data(), pid.size(), 0) < 0) log::error("cannot write the lock file again");
    } else if (fd >= 0) {
        ::close(fd);
    }
    return true;
}

bool is_game_file_name(std::string_view name) {
    std::string lower(name);
    // The cast matters because tolower is undefined for negative char values other than EOF.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* own : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm", "prefs.sqlite-journal",
                            "save.json", "roadside.log", "roadside.log.1", "roadside.lock"})
        if (lower == own) return true;
    // These marks match anywhere in the name, so "Save.json.Damaged-1" counts after lowering.
    return lower.find(".damaged-") != std::string::npos || lower.find(".tmp-") != std::string::npos;
}

void set_data_dir(const fs::path& dir) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.override_dir = dir.empty() ? std::nullopt : std::optional<fs::path>(dir);
    // The next data_dir() resolves afresh; a lock outcome already recorded does not change.
    s.resolved.reset();
}

} // namespace eng
