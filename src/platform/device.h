// Device queries and the build's settings (web addresses).
#pragma once
#include <string>
#include <vector>

namespace platform {

struct Settings {
    std::string store_page = "https://play.example.com/store/apps/details?id=com.roadside.station";
    std::string publisher_page = "https://play.example.com/store/apps/developer?id=Roadside";
    std::string privacy_policy = "https://roadside.example.com/privacy";
};
Settings& settings();

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
Reachability internet_reachability();
// Tests make the device offline to follow the waiting paths.
void set_internet_reachability(Reachability r);

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };
RuntimePlatform running_platform();

// The screen never dims or sleeps while the game runs.
void set_screen_never_sleep();
bool screen_never_sleeps();

// Opens a web address in the browser; offline it is only logged and noted.
void open_url(const std::string& url);
const std::vector<std::string>& opened_urls();

} // namespace platform
