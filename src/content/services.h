// The long-lived objects every scene that can start a run brings along
// (progress store components, sound manager, advertising and analytics),
// the advertising pieces the menus place (watch-a-video offer, native-ad
// panel), and the services' settings file.
#pragma once
#include <filesystem>
#include <vector>

#include "engine/scene.h"
#include "game/services/ads_types.h"

namespace game {
class WatchAdsHandler;
class NativeAdsManager;
} // namespace game

namespace content {

void add_progress_store(eng::Scene& scene); // DataManager, PlayerProgressManager
// SoundManager, AdsHandler, VideoAdsScript, GAScript; objects already alive
// from an earlier scene are not added again.
void add_services(eng::Scene& scene);

// The watch-a-video offers: 250 cash for one rewarded video.
std::vector<game::AdsDetails> watch_ad_offers();
// Puts the offer's text, amount and "Watch" button into a watch-video popup
// and attaches its WatchAdsHandler (filled when the popup opens).
game::WatchAdsHandler& add_watch_ads_offer(eng::GameObject& popup);
// A native-ad panel holder under `parent`, inactive: activating it asks for
// an ad, and its panel (icon, information logo, headline, advertiser, body,
// call to action) shows when one arrives.
game::NativeAdsManager& add_native_ad_panel(eng::GameObject& parent);

// Reads the services' settings (ad units, game identifiers, web addresses,
// analytics file, house-ad countdowns) into platform::settings(). A missing
// or damaged file, or a bad value, keeps the built-in defaults with an error
// line. Returns whether the file was read.
bool load_service_settings(const std::filesystem::path& file);
// The settings installed with the game: config/services.json beside the binary (the build
// puts it there), else share/roadside/services.json beside its bin folder (an installed game),
// else config/services.json one folder up (a binary inside the source tree).
std::filesystem::path find_service_settings();
// The player's own settings file: $XDG_CONFIG_HOME/roadside/services.json, else
// ~/.config/roadside/services.json (empty without a home folder).
std::filesystem::path user_service_settings();
// At start: the installed settings file, then the player's own on top of it (the values it
// names), the house ads' cards, the desktop's web opener.
void start_services(bool windowed);

} // namespace content
