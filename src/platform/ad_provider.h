// What the game's advertising wrapper needs from an advertising service:
// initialise, load and show per format with the loaded / failed / opened /
// closed / earned events, and native ads with their assets and view
// registration. Two services are installed (the first with all five formats,
// the second with interstitial and rewarded only); by default both are the
// local house service of platform/ads.h. Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace eng {
class GameObject;
}

namespace platform::ads {

enum class Format { Banner, Interstitial, Rewarded, AppOpen, Native };
inline constexpr int kFormatCount = 5;
const char* format_name(Format f); // "banner", "interstitial", "rewarded video", ...

struct Reward {
    double amount = 1;
    std::string type = "Reward";
};

// Extra parameters of a load request, e.g. {"npa", "1"} for non-personalised ads.
using Extras = std::vector<std::pair<std::string, std::string>>;

// done(ok, message): message says why a load failed ("No fill").
using LoadDone = std::function<void(bool ok, const std::string& message)>;

// What one full-screen show reports, in this order: opened, then for a
// rewarded video watched to the end earned, then closed (completed tells
// whether it ran to its end). failed_to_show replaces all of them.
struct ShowEvents {
    std::function<void()> opened;
    std::function<void(const std::string& message)> failed_to_show;
    std::function<void(const Reward&)> earned;
    std::function<void(bool completed)> closed;
};

// A picture of a native ad: a sprite name (empty: a plain colour).
struct Picture {
    std::string sprite;
    glm::vec4 color{1.f};
};

enum class NativeAsset { Icon, AdChoices, Headline, CallToAction, Advertiser, Body };

// A loaded native ad: the texts and pictures the game lays out itself, and the
// objects it shows them on, registered so the service can count views.
class NativeAd {
  public:
    virtual ~NativeAd() = default;
    Picture icon, adChoices;
    std::string headline, callToAction, advertiser, body;

    virtual void register_view(NativeAsset asset, eng::GameObject& shown_on);
    int registered_views() const { return m_registered; }
    virtual void destroy() { m_destroyed = true; }
    bool destroyed() const { return m_destroyed; }

  private:
    int m_registered = 0;
    bool m_destroyed = false;
};

class Provider {
  public:
    virtual ~Provider() = default;
    virtual const std::string& name() const = 0;
    // Whether the service can only start with the device online.
    virtual bool needs_network() const = 0;

    virtual void initialize(const std::string& app_or_game_id, std::function<void(bool ok)> done) = 0;
    virtual bool initialized() const = 0;

    // A banner that loads shows itself until it is destroyed.
    virtual void load(Format f, const std::string& unit_id, LoadDone done = {},
                      const Extras& extras = {}) = 0;
    virtual bool is_loaded(Format f) const = 0;
    virtual void destroy(Format f) = 0;
    // Shows a loaded full-screen ad and uses it up. False (and no event) when
    // none of the format is loaded.
    virtual bool show(Format f, ShowEvents events = {}) = 0;

    virtual void load_native(const std::string& unit_id,
                             std::function<void(std::shared_ptr<NativeAd>)> loaded,
                             std::function<void(const std::string& message)> failed) = 0;
};

// The installed services. install(nullptr) puts the house service back.
Provider& first_service();
Provider& second_service();
void install_first_service(Provider* provider);
void install_second_service(Provider* provider);

} // namespace platform::ads
