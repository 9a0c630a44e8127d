/*
 * Keeps a record of the game's analytics events and passes each one to a provider. The free
 * functions go through provider(), which picks the installed provider or else a file-writing
 * default. An event is first logged and added to an in-memory list, then handed over, so that list
 * shows what was asked for even when nothing reaches the disk. The default provider stamps the
 * event with UTC time, moves a full file aside and appends one JSON line. The list and the
 * installed pointer are plain globals without a lock.
 */
#include "platform/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/data_dir.h"
#include "engine/log.h"
#include "platform/device.h"

namespace platform::analytics {
namespace {
std::vector<std::string> g_sent;
// Borrowed, not owned: the installer must keep the object alive until it installs another one or
// null.
Provider* g_installed = nullptr;

std::string utc_now() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    // Only the part below a second is kept, as strftime has no field for it; 7 ms is padded to
    // ".007Z".
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>(ms));
    return out;
}

// Appends events as JSON lines to the data folder's analytics file.
class FileProvider : public Provider {
  public:
    // The flag only keeps the log line from repeating; append() does not consult it.
    void initialize() override {
        if (!m_init) eng::log::info("Analytics: events are written to " + path().string());
        m_init = true;
    }
    bool initialized() const override { return m_init; }
    void design_event(const std::string& name) override {
        // A braced list of string-keyed pairs becomes a JSON object, whose keys are written in
        // alphabetical order: event, time, type.
        append({{"time", utc_now()}, {"type", "design"}, {"event", name}});
    }
    void progression_event(ProgressionStatus status, const std::string& name) override {
        append(
            {{"time", utc_now()}, {"type", "progression"}, {"status", status_name(status)}, {"event", name}});
    }

  private:
    static std::filesystem::path path() { return eng::data_dir() / settings().analytics.file; }
    void append(const nlohmann::json& event) {
        // dump() escapes line breaks inside strings, so one event stays on one line.
        const std::string line = event.dump() + "\n";
        const std::filesystem::path file = path();
        std::error_code ec;
        auto size = std::filesystem::file_size(file, ec);
        // A missing file sets ec and skips the rotation. The new line counts towards the limit:
        // with 1048576 allowed, 1048500 bytes plus a line of 100 rotates first, while an exact fit
        // stays.
        if (!ec && size + line.size() > settings().analytics.max_bytes &&
            !eng::is_game_file_name(file.filename().string())) {
            std::filesystem::path old = file;
            old += ".1";
            std::filesystem::rename(file, old, ec); // the previous old file goes
        }
        // Only a file of its own, in the data folder itself: never one of the game's files, and
        // never through a link that leads elsewhere.
        const std::string name = settings().analytics.file;
        std::string why;
        if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
            why = "is not a plain file name";
        else if (eng::is_game_file_name(name) || eng::is_game_file_name(name + ".1"))
            why = "is one of the game's own files";
        // Stays -1 when the name is refused, which skips both write and close and leads to the
        // error below.
        int fd = -1;
        if (why.empty()) {
            fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd < 0) why = std::string("cannot be written (") + std::strerror(errno) + ")";
        }
        // A short write counts as a failure too.
        bool written = fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
        if (fd >= 0) ::close(fd);
        if (!written) {
            if (!m_write_error)
                eng::log::error("Analytics: the analytics file " + file.string() + " " +
                                (why.empty() ? "cannot be written" : why) + "; events are not kept");
            m_write_error = true;
        } else {
            m_write_error = false;
        }
    }
    bool m_init = false;
    // Set while writes fail, so a run of failures logs one error; the next success arms it again.
    bool m_write_error = false;
};

Provider& provider() {
    // Built on first use and kept while another provider is installed, along with its flags.
    static FileProvider file;
    return g_installed ? *g_installed : file;
}

void note(std::string what) {
    eng::log::info("Analytics: " + what);
    // The move empties the text, so logging has to come first.
    g_sent.push_back(std::move(what));
}
} // namespace

void install(Provider* p) {
    g_installed = p;
}

const char* status_name(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "start";
    case ProgressionStatus::Complete:
        return "complete";
    case ProgressionStatus::Fail:
        return "fail";
    }
    // Reached only by a value outside the enum.
    return "start";
}

void initialize() {
    provider().initialize();
}
bool initialized() {
    return provider().initialized();
}

// The callback runs before this returns, so whatever it uses must be ready beforehand; null is
// accepted.
void request_tracking_authorization(void (*on_answer)(TrackingStatus)) {
    // Desktop: there is no such permission; nothing is asked.
    if (on_answer) on_answer(TrackingStatus::NotDetermined);
}

void design_event(const std::string& name) {
    note("design " + name);
    provider().design_event(name);
}

void progression_event(ProgressionStatus status, const std::string& name) {
    note(std::string("progression ") + status_name(status) + " " + name);
    provider().progression_event(status, name);
}

// This is the live list: later events extend it and clear_sent() empties it, so copy it to keep a
// snapshot.
const std::vector<std::string>& sent() {
    return g_sent;
}
void clear_sent() {
    g_sent.clear();
}

} // namespace platform::analytics
