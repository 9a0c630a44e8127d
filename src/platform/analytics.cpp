#include "platform/analytics.h"

#include "engine/log.h"

namespace platform::analytics {
namespace {
bool g_init = false;
std::vector<std::string> g_sent;

void note(std::string what) {
    eng::log::info("Offline analytics: " + what);
    g_sent.push_back(std::move(what));
}
} // namespace

void initialize() {
    if (!g_init) eng::log::info("Offline analytics: initialised");
    g_init = true;
}
bool initialized() {
    return g_init;
}

void request_tracking_authorization(void (*on_answer)(TrackingStatus)) {
    eng::log::info("Offline analytics: tracking permission asked; answered not determined");
    if (on_answer) on_answer(TrackingStatus::NotDetermined);
}

void design_event(const std::string& name) {
    note("design " + name);
}

void progression_event(ProgressionStatus status, const std::string& name) {
    const char* s = status == ProgressionStatus::Start      ? "start"
                    : status == ProgressionStatus::Complete ? "complete"
                                                            : "fail";
    note(std::string("progression ") + s + " " + name);
}

const std::vector<std::string>& sent() {
    return g_sent;
}
void clear_sent() {
    g_sent.clear();
}

} // namespace platform::analytics
