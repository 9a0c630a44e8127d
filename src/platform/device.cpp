#include "platform/device.h"

#include "engine/log.h"

namespace platform {
namespace {
Reachability g_reach = Reachability::ReachableViaLocalAreaNetwork;
bool g_never_sleep = false;
std::vector<std::string> g_urls;
} // namespace

Settings& settings() {
    static Settings s;
    return s;
}

Reachability internet_reachability() {
    return g_reach;
}
void set_internet_reachability(Reachability r) {
    g_reach = r;
}

RuntimePlatform running_platform() {
    return RuntimePlatform::LinuxPlayer;
}

void set_screen_never_sleep() {
    g_never_sleep = true;
}
bool screen_never_sleeps() {
    return g_never_sleep;
}

void open_url(const std::string& url) {
    eng::log::info("Offline: would open the web address " + url);
    g_urls.push_back(url);
}

const std::vector<std::string>& opened_urls() {
    return g_urls;
}

} // namespace platform
