/*
 * Reads, replaces and sets aside whole files, resolving relative paths against the data folder. A
 * write goes to a temporary file that is synced and then renamed over the target; if that fails,
 * the content waits in a process-wide map that reads and existence checks consult before the disk.
 * One mutex guards the map and stays held through a write's disk work, so writers take turns and a
 * reader may wait behind them. Notices about damaged files are kept apart, under their own mutex.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <regex>
#include <system_error>
#include <utility>

#include "engine/data_dir.h"
#include "engine/log.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

fs::path in_data_dir(const fs::path& p) {
    return p.is_absolute() ? p : data_dir() / p;
}

std::string quoted(const fs::path& p) {
    return "\"" + p.string() + "\"";
}

std::string errno_text(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// Closes the descriptor on every path out of a function.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // Hands the descriptor over and leaves -1, so the destructor cannot close the same number
    // again after it has been reused for another file.
    int release() { return std::exchange(fd, -1); }
};

// One call may take only part of the data: if 4 of 10 bytes go out, the view shrinks to the
// remaining 6 and the loop goes on. Empty content succeeds without a call.
bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A name no other writer uses: hidden, in the target's folder (rename only is atomic within one
// file system), unique per process and call.
fs::path temp_name(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    // Target "save" in process 42 gives ".save.tmp-42-0" on the first call.
    // remove_stale_temp_files parses this shape, so the two must change together.
    std::string name = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                       std::to_string(counter++);
    return target.parent_path() / name;
}

// Makes the rename itself survive a power cut. Some file systems refuse fsync on folders;
// the file content is already safe then, so this is best effort.
void sync_folder(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string utc_stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// rename() that fails with EEXIST instead of replacing an existing target.
int rename_no_replace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two codes are taken to mean the flag or the call is unsupported; any other error,
    // EEXIST included, goes back to the caller as the answer.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot do it atomically; nothing else renames in the data folder.
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link counts as taken; rename would
    // replace it.
    if (fs::exists(fs::symlink_status(to, ec))) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Writes that failed, by file, newest content only; redone before any later write.
struct Pending {
    std::mutex mutex;
    std::map<fs::path, std::string> writes;
};

Pending& pending() {
    static Pending p;
    return p;
}

bool write_now(const fs::path& p, std::string_view content);

// Call with pending().mutex held.
bool retry_locked(Pending& pend) {
    // A file that fails again stays queued without holding up the others; erase returns the next
    // entry, which keeps the iterator valid.
    for (auto it = pend.writes.begin(); it != pend.writes.end();) {
        if (!write_now(it->first, it->second)) {
            ++it;
            continue;
        }
        log::info("saved " + quoted(it->first) + " now (an earlier write had failed)");
        it = pend.writes.erase(it);
    }
    return pend.writes.empty();
}

} // namespace

std::optional<std::string> read_text(const fs::path& path) {
    fs::path p = in_data_dir(path);
    {
        Pending& pend = pending();
        std::lock_guard lock(pend.mutex);
        // Content still waiting is newer than what the disk holds, so it wins. The lock ends with
        // this block, before the disk is read.
        if (auto it = pend.writes.find(p); it != pend.writes.end()) return it->second;
    }
    Fd f{::open(p.c_str(), O_RDONLY | O_CLOEXEC)};
    if (f.fd < 0) {
        if (errno != ENOENT) log::error("cannot read " + quoted(p) + ": " + errno_text(errno));
        return std::nullopt;
    }
    std::string text;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            log::error("cannot read " + quoted(p) + ": " + errno_text(errno));
            return std::nullopt;
        }
        if (n == 0) return text;
        text.append(buf, static_cast<size_t>(n));
    }
}

bool write_text(const fs::path& path, std::string_view content) {
    fs::path p = in_data_dir(path);
    Pending& pend = pending();
    std::lock_guard lock(pend.mutex);
    pend.writes.erase(p); // this write replaces an older one of the same file
    // The result is ignored on purpose: other files that still fail must not stop this one.
    retry_locked(pend);
    if (write_now(p, content)) return true;
    // The erase above left no entry for p and the lock has been held since, so emplace is sure to
    // insert; it would not overwrite an existing entry.
    pend.writes.emplace(p, std::string(content));
    return false;
}

bool pending_file_writes() {
    Pending& pend = pending();
    std::lock_guard lock(pend.mutex);
    return !pend.writes.empty();
}

bool retry_file_writes() {
    Pending& pend = pending();
    std::lock_guard lock(pend.mutex);
    return retry_locked(pend);
}

int remove_stale_temp_files(const fs::path& dir) {
    static const std::regex temp_name_pattern(R"(\..+\.tmp-([0-9]+)-[0-9]+)");
    const std::string own = std::to_string(::getpid());
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::smatch m;
        // The first group is the process id. Names with this process's own id are skipped, since
        // they may belong to a write in progress.
        if (!std::regex_match(name, m, temp_name_pattern) || m[1] == own) continue;
        if (!fs::is_regular_file(it->symlink_status(ec))) continue;
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
            log::info("removed " + quoted(it->path()) + ", left by a write that was cut short");
        }
    }
    return removed;
}

namespace {

// Takes no lock itself: both callers already hold pending().mutex, which is not recursive, so
// locking it here would deadlock.
bool write_now(const fs::path& p, std::string_view content) {
    auto fail = [&](const char* what, int err) {
        log::error("cannot write " + quoted(p) + ": " + what + ": " + errno_text(err));
        return false;
    };
    // The data folder deleted while the game runs is made again, not written around.
    if (std::error_code ec; p.parent_path() == data_dir() && !fs::is_directory(p.parent_path(), ec))
        ensure_data_dir();
    fs::path tmp;
    Fd f;
    for (int attempt = 0; f.fd < 0; ++attempt) {
        tmp = temp_name(p);
        f.fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name collision is tried again, with a fresh counter value each time; the 101st
        // collision gives up.
        if (f.fd < 0 && (errno != EEXIST || attempt >= 100))
            return fail("cannot create a temporary file", errno);
    }
    auto fail_and_remove = [&](const char* what) {
        // Saved first, because close and unlink may overwrite errno before it is reported.
        int err = errno;
        if (f.fd >= 0) ::close(f.release());
        ::unlink(tmp.c_str());
        return fail(what, err);
    };
    if (!write_all(f.fd, content)) return fail_and_remove("writing failed");
    // Syncing must come before the rename; otherwise a power cut could leave the target's name on
    // content that never reached the disk.
    if (::fsync(f.fd) != 0) return fail_and_remove("syncing failed");
    // Some file systems report a write error only at close. release() has already emptied f, so
    // fail_and_remove does not close it twice.
    if (::close(f.release()) != 0) return fail_and_remove("closing failed");
    if (::rename(tmp.c_str(), p.c_str()) != 0) return fail_and_remove("replacing the file failed");
    sync_folder(p.parent_path());
    return true;
}

} // namespace

bool file_exists(const fs::path& path) {
    fs::path p = in_data_dir(path);
    {
        Pending& pend = pending();
        std::lock_guard lock(pend.mutex);
        if (pend.writes.contains(p)) return true;
    }
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

namespace {
struct KeptAsideState {
    std::mutex mutex;
    std::string text;
    std::chrono::steady_clock::time_point when;
    void (*tell)(const std::string&) = nullptr;
};
KeptAsideState& kept_aside_state() {
    static KeptAsideState s;
    return s;
}
void note_kept_aside(const std::string& text) {
    KeptAsideState& s = kept_aside_state();
    void (*tell)(const std::string&) = nullptr;
    {
        std::lock_guard lock(s.mutex);
        s.text = text;
        s.when = std::chrono::steady_clock::now();
        // Copied under the lock but called after it is released, so the callback may itself call
        // kept_aside_notice without deadlocking.
        tell = s.tell;
    }
    if (tell) tell(text);
}
} // namespace

std::string kept_aside_notice(double* seconds_ago) {
    KeptAsideState& s = kept_aside_state();
    std::lock_guard lock(s.mutex);
    // With no notice yet, *seconds_ago keeps whatever the caller put there.
    if (seconds_ago && !s.text.empty())
        *seconds_ago = std::chrono::duration<double>(std::chrono::steady_clock::now() - s.when).count();
    return s.text;
}

void on_kept_aside(void (*tell)(const std::string& notice)) {
    KeptAsideState& s = kept_aside_state();
    std::lock_guard lock(s.mutex);
    s.tell = tell;
}

bool move_aside(const fs::path& path, std::string_view why) {
    fs::path kept;
    return move_aside(path, why, kept);
}

bool move_aside(const fs::path& path, std::string_view why, fs::path& kept_as) {
    fs::path p = in_data_dir(path);
    std::string base = p.filename().string() + ".damaged-" + utc_stamp();
    for (int n = 0; n < 1000; ++n) {
        // If "save" is set aside three times within one second, the copies end in the bare stamp,
        // "-1" and "-2". The stamp is taken once, so it stays fixed through the tries.
        fs::path target = p.parent_path() / (n == 0 ? base : base + "-" + std::to_string(n));
        int err = rename_no_replace(p, target);
        if (err == EEXIST) continue;
        if (err != 0) {
            log::error("cannot move the damaged file " + quoted(p) + " aside (" + std::string(why) +
                       "): " + errno_text(err));
            return false;
        }
        log::error("moved the damaged file " + quoted(p) + " aside to " + quoted(target) + " (" +
                   std::string(why) + ")");
        // Set only on success; after a failure the caller's value is unchanged.
        kept_as = target;
        // The player is told once; a damaged store's journals go with it unannounced.
        const std::string name = p.filename().string();
        if (!name.ends_with("-wal") && !name.ends_with("-shm") && !name.ends_with("-journal"))
            note_kept_aside("Your saved progress was damaged and has been kept aside as " + target.string() +
                            "; the game starts fresh");
        return true;
    }
    log::error("cannot move the damaged file " + quoted(p) + " aside (" + std::string(why) +
               "): too many damaged copies");
    return false;
}

} // namespace eng
