#include "engine/data_dir.h"

#include <pwd.h>
#include <unistd.h>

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
    return v && *v ? v : nullptr;
}

fs::path home_dir() {
    if (const char* home = env("HOME")) return home;
    // No $HOME (started from a service or a bare environment): ask the password database.
    std::string buf(16384, '\0');
    passwd pw{};
    passwd* found = nullptr;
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
        s.resolved = dir;
    }
    if (!failure.empty()) log::error("cannot create the data folder " + dir.string() + ": " + failure);
    return dir;
}

void set_data_dir(const fs::path& dir) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.override_dir = dir.empty() ? std::nullopt : std::optional<fs::path>(dir);
    s.resolved.reset();
}

} // namespace eng
