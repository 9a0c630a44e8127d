/*
 * Each event goes first into an in-memory list and the log, then to the current provider: the
 * installed one, or a file-backed default created on first use. The default opens its file afresh
 * for each event, so there is nothing to shut down. The list and the provider pointer are plain
 * globals without a lock.
 */
#include "platform/analytics.h"

#include <chrono>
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
// Not owned: whoever installs a provider keeps it alive until another one, or nullptr, takes its
// place.
Provider* g_installed = nullptr;

std::string utc_now() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    // strftime stops at whole seconds, so the milliseconds come from the same clock reading:
    // 1234007 ms leaves 7, printed as ".007".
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
    void initialize() override {
        if (!m_init) eng::log::info("Analytics: events are written to " + path().string());
        m_init = true;
    }
    bool initialized() const override { return m_init; }
    void design_event(const std::string& name) override {
        append({{"time", utc_now()}, {"type", "design"}, {"event", name}});
    }
    void progression_event(ProgressionStatus status, const std::string& name) override {
        append(
            {{"time", utc_now()}, {"type", "progression"}, {"status", status_name(status)}, {"event", name}});
    }

  private:
    static std::filesystem::path path() { return eng::data_dir() / settings().analytics.file; }
    void append(const nlohmann::json& event) {
        const std::string line = event.dump() + "\n";
        const std::filesystem::path file = path();
        std::error_code ec;
        // Before the first write there is no file, so `ec` is set and the rotation is skipped.
        auto size = std::filesystem::file_size(file, ec);
        // The new line counts too: with a limit of 1048576 bytes, a file of 1048500 and a line of
        // 100 would reach 1048600, so the file is moved aside and the line starts a new one.
        if (!ec && size + line.size() > settings().analytics.max_bytes) {
            std::filesystem::path old = file;
            old += ".1";
            std::filesystem::rename(file, old, ec); // the previous old file goes
        }
        std::ofstream out(file, std::ios::app | std::ios::binary);
        out << line;
        out.flush();
        if (!out) {
            // A run of failures is logged once; the next successful write clears the flag, so a
            // later failure is reported again.
            if (!m_write_error)
                eng::log::error("Analytics: cannot write " + file.string() + "; events are not kept");
            m_write_error = true;
        } else {
            m_write_error = false;
        }
    }
    bool m_init = false;
    bool m_write_error = false;
};

Provider& provider() {
    static FileProvider file;
    return g_installed ? *g_installed : file;
}

void note(std::string what) {
    // The log line comes first because the next line moves the text away.
    eng::log::info("Analytics: " + what);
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

const std::vector<std::string>& sent() {
    return g_sent;
}
void clear_sent() {
    g_sent.clear();
}

} // namespace platform::analytics
