#include "platform/device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <thread>

#include "engine/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace platform {
namespace {
std::optional<Reachability> g_reach_override;
bool g_never_sleep = false;
bool g_opener = false;
std::vector<std::string> g_urls;
} // namespace

Settings& settings() {
    static Settings s;
    return s;
}

Reachability query_device_reachability() {
#ifdef __EMSCRIPTEN__
    // In a browser the page knows whether it is online (under node: no network here).
    // clang-format off
    const int online = EM_ASM_INT({ return typeof navigator !== "undefined" && navigator.onLine ? 1 : 0; });
    // clang-format on
    return online ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Reachability::NotReachable;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        if (!a->ifa_addr) continue;
        int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
#endif
}

Reachability internet_reachability() {
    return g_reach_override ? *g_reach_override : query_device_reachability();
}
void set_internet_reachability(Reachability r) {
    g_reach_override = r;
}
void clear_internet_reachability_override() {
    g_reach_override.reset();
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

bool is_web_address(const std::string& url) {
    size_t scheme = url.rfind("https://", 0) == 0 ? 8 : url.rfind("http://", 0) == 0 ? 7 : 0;
    if (scheme == 0 || url.size() == scheme) return false;
    // Unsigned, so that UTF-8 bytes above 0x7f do not turn negative and count as control
    // characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false; // no spaces or control characters
    return url[scheme] != '/';                    // a host follows the scheme
}

void set_url_opener_enabled(bool enabled) {
    g_opener = enabled;
}

bool open_url(const std::string& url) {
    if (!is_web_address(url)) {
        eng::log::error("Not opening '" + url + "': only http and https web addresses are opened");
        return false;
    }
    g_urls.push_back(url);
    if (!g_opener) {
        eng::log::info("Opening the web address " + url + " (recorded only)");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // The browser opens it in a new tab (a pop-up blocker may refuse outside a click).
    eng::log::info("Opening the web address " + url);
    // clang-format off
    return EM_ASM_INT({
        if (typeof window === "undefined") return 0;
        return window.open(UTF8ToString($0), "_blank", "noopener") ? 1 : 0;
    }, url.c_str()) != 0;
    // clang-format on
#else
    // The address is one argument of the opener; no shell reads it.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        eng::log::error("Cannot start xdg-open to open " + url);
        return false;
    }
    eng::log::info("Opening the web address " + url);
    // xdg-open hands the address to the browser and ends; reap it off the main thread.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
#endif
}

const std::vector<std::string>& opened_urls() {
    return g_urls;
}

} // namespace platform
