/*
 * Adds the long-lived service objects to a scene, builds the two advertising pieces that menus
 * place, and loads the services' settings from JSON into the shared platform::settings() object.
 * Settings are layered: a load writes only those keys that the file names with an acceptable
 * value, so start_services reads the installed file first and the player's second, and the later
 * one wins key by key. A small reader makes the checks, logs a bad value and leaves the earlier
 * one standing. The scene builders and the settings loader do not call each other.
 */
#include "content/services.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/sound_table.h"
#include "content/ui_kit.h"
#include "engine/audio/source.h"
#include "engine/data_dir.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/sound_manager.h"
#include "game/core/data_manager.h"
#include "game/core/player_progress_manager.h"
#include "game/services/ads_handler.h"
#include "game/services/ga_script.h"
#include "game/services/native_ads_manager.h"
#include "game/services/watch_ads_handler.h"
#include "platform/ads.h"
#include "platform/device.h"

namespace content {

void add_progress_store(eng::Scene& scene) {
    // A copy in a later scene removes itself; it is still authored, like the menus' copies.
    scene.create("DataManager").add_component<game::DataManager>();
    scene.create("PlayerProgressManager").add_component<game::PlayerProgressManager>();
}

// Three of the four objects are guarded by a static instance pointer. Once those pointers are set,
// a further call adds nothing but the VideoAdsScript.
void add_services(eng::Scene& scene) {
    if (!game::SoundManager::instance) {
        eng::GameObject& obj = scene.create("SoundManager");
        auto& bg = obj.add_component<eng::audio::AudioSource>();
        // Keeps the source from starting by itself when the object wakes.
        bg.play_on_awake = false;
        auto& sound = obj.add_component<game::SoundManager>();
        sound.data = sound_table();
        // The source sits on the same object as the manager that refers to it, so the two share
        // one lifetime.
        sound.BG = &bg;
    }
    if (!game::AdsHandler::instance) scene.create("AdsHandler").add_component<game::AdsHandler>();
    // The second service's wrapper stays in its scene: every scene has one.
    scene.create("VideoAdsScript").add_component<game::VideoAdsScript>();
    // GAScript keeps every copy alive across scenes: add it only once per run.
    if (!game::GAScript::instance) scene.create("GAScript").add_component<game::GAScript>();
}

// ---- watch-a-video offer and native-ad panel -------------------------------------------

std::vector<game::AdsDetails> watch_ad_offers() {
    // The amount stands in three places: the sentence, the amount text and the enum value's name.
    // A new amount has to change all of them together.
    return {{{"Watch a short video and get 250 cash", "250", "cash"}, game::AdsTypes::Cash250}};
}

game::WatchAdsHandler& add_watch_ads_offer(eng::GameObject& popup) {
    using namespace ui;
    auto& handler = popup.add_component<game::WatchAdsHandler>();
    handler.adsDetails = watch_ad_offers();
    // A gold coin beside the amount (a word in a box read as a label, not a picture).
    auto& picture =
        panel("RewardImage", popup, {kCenter, {-220.f, 40.f}, {110.f, 110.f}}, {0.96f, 0.78f, 0.2f, 1.f});
    picture.corners = eng::ui::Corners::Round;
    auto& inner =
        panel("Rim", picture.game_object(), {kCenter, {0.f, 0.f}, {80.f, 80.f}}, {0.85f, 0.62f, 0.1f, 1.f});
    inner.corners = eng::ui::Corners::Round;
    // The rim is decoration inside the coin and takes no pointer hits of its own.
    inner.raycast_target = false;
    handler.rewardImg = &picture;
    handler.amount = &label("Amount", popup, "", {kCenter, {0.f, 40.f}, {300.f, 120.f}}, 96.f);
    handler.des = &label("Description", popup, "", {kCenter, {0.f, 150.f}, {900.f, 70.f}}, 40.f);
    handler.watchAds = &button("Watch", popup, "Watch", {kCenter, {0.f, -100.f}, {320.f, 90.f}}, {},
                               {0.25f, 0.7f, 0.35f, 1.f});
    return handler;
}

// Two switches are nested here, the holder's active state and the panel's own. Both are left off,
// so turning on the holder alone does not yet show the panel.
game::NativeAdsManager& add_native_ad_panel(eng::GameObject& parent) {
    using namespace ui;
    eng::GameObject& holder = layer("NativeAds", parent);
    holder.set_active(false); // the owner activates it to ask for an ad
    // The component goes onto a holder that is already inactive, so its widget pointers are all
    // filled in before the owner can activate it.
    auto& manager = holder.add_component<game::NativeAdsManager>();
    eng::GameObject& p =
        panel("Panel", holder, {kBottom, {0.f, 230.f}, {1100.f, 220.f}}, kPanel).game_object();
    manager.adNativePanel = &p;
    label("AdMark", p, "Ad", {kTopLeft, {40.f, -24.f}, {60.f, 36.f}}, 28.f, {1.f, 0.85f, 0.2f, 1.f});
    manager.adIcon = &panel("Icon", p, {kLeft, {110.f, 0.f}, {150.f, 150.f}}, kWhite);
    manager.adChoices = &panel("AdChoices", p, {kTopRight, {-30.f, -30.f}, {36.f, 36.f}}, kWhite);
    manager.adHeadline = &label("Headline", p, "", {kTopLeft, {560.f, -50.f}, {740.f, 56.f}}, 44.f);
    manager.adAdvertiser = &label("Advertiser", p, "", {kTopLeft, {560.f, -100.f}, {740.f, 40.f}}, 28.f);
    manager.Description = &label("Description", p, "", {kTopLeft, {560.f, -150.f}, {740.f, 40.f}}, 28.f);
    eng::ui::Button& cta = button("CallToAction", p, "Open", {kRight, {-150.f, -40.f}, {220.f, 80.f}});
    // The manager is given the Text found under the button, not the button. What it can reach is
    // the caption, which reads "Open" until it is replaced.
    manager.adCallToAction = cta.game_object().get_component_in_children<eng::ui::Text>(true);
    p.set_active(false);
    holder.set_active(false);
    return manager;
}

// ---- the settings file --------------------------------------------------------------------

namespace {
using nlohmann::json;

// Checked access to the parsed document. An absent section or key is silent, an unsuitable value
// is logged, and in both cases `out` keeps what it had; that is what lets a file name just one
// key. `root` is a reference, so a Reader must not outlive the document it reads.
struct Reader {
    const json& root;
    const std::string file;

    void bad(const std::string& key, const std::string& why) const {
        eng::log::error(file + ": " + key + " " + why + "; the built-in value is kept");
    }
    // Null means either absent or of the wrong type. Callers need not tell the two apart, because
    // the reading methods accept a null section. The pointer refers into `root` and is not a copy.
    const json* section(const char* name) const {
        auto it = root.find(name);
        if (it == root.end()) return nullptr;
        if (!it->is_object()) {
            bad(name, "is not an object");
            return nullptr;
        }
        return &*it;
    }
    // `sec_name` serves the message only: a number under "web" and "store_page" is reported as
    // "web.store_page".
    void text(const json* sec, const char* sec_name, const char* key, std::string& out) const {
        if (!sec) return;
        auto it = sec->find(key);
        if (it == sec->end()) return;
        if (!it->is_string())
            bad(std::string(sec_name) + "." + key, "is not a string");
        else
            out = it->get<std::string>();
    }
    // Reads into a copy, so that an address reaches the setting only after is_web_address has
    // accepted it. An unchanged copy means the key was absent, was not a string (already reported)
    // or repeats the present value, and then nothing is left to do.
    void web(const json* sec, const char* key, std::string& out) const {
        std::string v = out;
        text(sec, "web", key, v);
        if (v == out) return;
        if (platform::is_web_address(v))
            out = v;
        else
            bad(std::string("web.") + key, "is not an http(s) web address");
    }
    // Both ends of the range are valid: with the default limit 0 and 30 pass, while 30.5 is
    // refused.
    void seconds(const json* sec, const char* key, float& out, double most = 30.0) const {
        if (!sec) return;
        auto it = sec->find(key);
        if (it == sec->end()) return;
        // The type test has to come first, because get<double>() throws on a string or an object.
        if (!it->is_number() || !(it->get<double>() >= 0.0 && it->get<double>() <= most))
            bad(std::string("house_ads.") + key,
                "is not a number of seconds from 0 to " + std::to_string(static_cast<int>(most)));
        else
            out = it->get<float>();
    }
};
} // namespace

// True means the file was parsed as an object, even if single values in it were refused. On false
// the settings have not been touched. A second call with another file lays its values over those
// of the first.
bool load_service_settings(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        eng::log::error("Cannot read the services settings file " + path.string() +
                        "; using built-in settings");
        return false;
    }
    // The last argument turns exceptions off, so a syntax error gives a discarded value. The test
    // below catches that, and also valid JSON with another top level, such as [1, 2].
    json root = json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        eng::log::error("The services settings file " + path.string() +
                        " is damaged (not a JSON object); using built-in settings");
        return false;
    }
    platform::Settings& s = platform::settings();
    Reader r{root, path.filename().string()};

    const json* web = r.section("web");
    r.web(web, "store_page", s.store_page);
    r.web(web, "publisher_page", s.publisher_page);
    r.web(web, "privacy_policy", s.privacy_policy);

    const json* first = r.section("first_ad_service");
    const char* f = "first_ad_service";
    r.text(first, f, "primaryAppID", s.ads.primaryAppID);
    r.text(first, f, "rewardedAdId", s.ads.rewardedAdId);
    r.text(first, f, "bannerAdId", s.ads.bannerAdId);
    r.text(first, f, "interstitialAdId", s.ads.interstitialAdId);
    r.text(first, f, "AppOpenAdsID", s.ads.AppOpenAdsID);
    r.text(first, f, "nativeID", s.ads.nativeID);
    // The list is taken whole or not at all: three strings, or four entries with a number among
    // them, are refused before the first slot is written, so old and new placements never mix. The
    // contains test is needed because operator[] on a const object requires the key to exist.
    if (first && first->contains("placements")) {
        const json& pl = (*first)["placements"];
        if (!pl.is_array() || pl.size() != 4 ||
            !std::all_of(pl.begin(), pl.end(), [](const json& v) { return v.is_string(); }))
            r.bad("first_ad_service.placements", "is not a list of four strings");
        else
            for (size_t i = 0; i < 4; ++i)
                s.ads.placements[i] = pl[i].get<std::string>();
    }

    const json* second = r.section("second_ad_service");
    const char* g = "second_ad_service";
    r.text(second, g, "androidGameId", s.video_ads.androidGameId);
    r.text(second, g, "iOSGameId", s.video_ads.iOSGameId);
    r.text(second, g, "androidBanner", s.video_ads.androidBanner);
    r.text(second, g, "androidRewarded", s.video_ads.androidRewarded);
    r.text(second, g, "androidInterstitial", s.video_ads.androidInterstitial);
    r.text(second, g, "iOSBanner", s.video_ads.iOSBanner);
    r.text(second, g, "iOSRewarded", s.video_ads.iOSRewarded);
    r.text(second, g, "iOSInterstitial", s.video_ads.iOSInterstitial);

    if (const json* an = r.section("analytics")) {
        // Starts from the present name, so without a "file" key that name goes through the same
        // checks and is written back unchanged.
        std::string file = s.analytics.file;
        // A name is refused if either it or the same name with ".1" added belongs to the game. The
        // checks form one chain, so a bad name gets a single message.
        r.text(an, "analytics", "file", file);
        // A plain file name inside the data folder, never a path out of it.
        if (file.empty() || file.find('/') != std::string::npos || file == "." || file == "..")
            r.bad("analytics.file", "is not a plain file name");
        else if (eng::is_game_file_name(file) || eng::is_game_file_name(file + ".1"))
            r.bad("analytics.file", "'" + file + "' names one of the game's own files");
        else
            s.analytics.file = file;
        if (an->contains("max_bytes")) {
            const json& mb = (*an)["max_bytes"];
            // 4096 passes, but 4096.0 is a floating-point number to the parser and is refused. The
            // comparison is signed, so negative numbers are stopped before the cast to an unsigned
            // type could turn them into huge ones.
            if (!mb.is_number_integer() || mb.get<long long>() < 1024 || mb.get<long long>() > (1LL << 30))
                r.bad("analytics.max_bytes", "is not a whole number from 1024 to 1073741824");
            else
                s.analytics.max_bytes = static_cast<std::uintmax_t>(mb.get<long long>());
        }
    }

    const json* house = r.section("house_ads");
    r.seconds(house, "rewarded_seconds", s.house_ads.rewarded_seconds);
    r.seconds(house, "interstitial_seconds", s.house_ads.interstitial_seconds);
    r.seconds(house, "app_open_seconds", s.house_ads.app_open_seconds);
    // Passes its own upper limit: 600 is accepted here, while the three values above stop at 30.
    r.seconds(house, "interstitial_min_interval_seconds", s.house_ads.interstitial_min_interval_seconds,
              3600.0);
    return true;
}

// Searches from the binary's own folder, not the working folder, so the result does not depend on
// where the game was started. For /opt/x/bin/game the candidates are /opt/x/bin/config,
// /opt/x/share/roadside and /opt/x/config, in that order.
std::filesystem::path find_service_settings() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The working folder stands in when the link cannot be read. The error_code overloads report
    // failure through `ec` instead of throwing.
    std::filesystem::path dir = ec ? std::filesystem::current_path(ec) : exe.parent_path();
    const std::filesystem::path beside = dir / "config" / "services.json";
    for (const auto& candidate : {beside, dir.parent_path() / "share" / "roadside" / "services.json",
                                  dir.parent_path() / "config" / "services.json"})
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    // With no file found the first candidate is still returned, so the loader's error line names a
    // definite place.
    return beside;
}

// Only absolute folders count: a relative XDG_CONFIG_HOME is treated as unset and HOME is tried
// next. Callers must test for the empty path.
std::filesystem::path user_service_settings() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "roadside" / "services.json";
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    return std::filesystem::path(home) / ".config" / "roadside" / "services.json";
}

void start_services(bool windowed) {
    // The result is not needed: after a failed load the built-in values stand and the start goes
    // on.
    load_service_settings(find_service_settings());
    // The player's own file, where there is one, changes what it names.
    std::error_code ec;
    // Most players have no such file, so its presence is tested first; loading a missing one would
    // log an error.
    if (const std::filesystem::path user = user_service_settings();
        !user.empty() && std::filesystem::exists(user, ec)) {
        if (load_service_settings(user))
            eng::log::info("Services settings of this user read from " + user.string());
    }
    platform::ads::Service::set_cards(true);
    // A run without a window leaves the web opener off.
    platform::set_url_opener_enabled(windowed);
}

} // namespace content
