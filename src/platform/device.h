// Device queries and the build's settings (ad units, game identifiers, web
// addresses, analytics file), read at start from config/services.json by the
// content layer; the values below are the built-in defaults.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct FirstAdServiceSettings {
    std::string primaryAppID = "house-app";
    std::string rewardedAdId = "house-rewarded";
    std::string bannerAdId = "house-banner";
    std::string interstitialAdId = "house-interstitial";
    std::string AppOpenAdsID = "house-app-open";
    std::string nativeID = "house-native";
    // The second service's units for rewarded and interstitial on each platform.
    std::array<std::string, 4> placements{"Rewarded_Android", "Interstitial_Android", "Rewarded_iOS",
                                          "Interstitial_iOS"};
};

struct SecondAdServiceSettings {
    std::string androidGameId = "house-android-game";
    std::string iOSGameId = "house-ios-game";
    std::string androidBanner = "Banner_Android";
    std::string androidRewarded = "Rewarded_Android";
    std::string androidInterstitial = "Interstitial_Android";
    std::string iOSBanner = "Banner_iOS";
    std::string iOSRewarded = "Rewarded_iOS";
    std::string iOSInterstitial = "Interstitial_iOS";
};

struct AnalyticsSettings {
    std::string file = "analytics.jsonl";   // in the data folder
    std::uintmax_t max_bytes = 1024 * 1024; // rotated to <file>.1 beyond this
};

struct HouseAdSettings {
    float rewarded_seconds = 5.f;
    float interstitial_seconds = 3.f;
    float app_open_seconds = 3.f;
    // At most one interstitial per this many seconds of play (0: no cap).
    float interstitial_min_interval_seconds = 180.f;
};

struct Settings {
    std::string store_page = "https://play.example.com/store/apps/details?id=com.roadside.station";
    std::string publisher_page = "https://play.example.com/store/apps/developer?id=Roadside";
    std::string privacy_policy = "https://roadside.example.com/privacy";
    FirstAdServiceSettings ads;
    SecondAdServiceSettings video_ads;
    AnalyticsSettings analytics;
    HouseAdSettings house_ads;
};
Settings& settings();

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
// The device's answer: a network interface other than loopback that is up
// (tests and the console can override it).
Reachability internet_reachability();
Reachability query_device_reachability();
// Tests make the device offline (or online) to follow the waiting paths.
void set_internet_reachability(Reachability r);
void clear_internet_reachability_override();

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };
RuntimePlatform running_platform();

// The screen never dims or sleeps while the game runs.
void set_screen_never_sleep();
bool screen_never_sleeps();

// Opens an http(s) web address with the desktop's opener (xdg-open, started
// directly, never through a shell). Anything else is refused with an error
// line. Returns whether the opener was started. While url opening is
// recording only (tests, headless), the address is noted and nothing starts.
bool open_url(const std::string& url);
const std::vector<std::string>& opened_urls();
bool is_web_address(const std::string& url);
void set_url_opener_enabled(bool enabled); // off by default; the window turns it on

} // namespace platform
