/*
 * Chooses the two advertising services the game talks to and implements the house service that
 * stands in when none is installed. A house service must be initialised before a load can succeed,
 * and a format must be loaded before show() accepts it; m_loaded keeps one flag per format, and
 * show() uses it up. A show ends in finish(), either at once or by way of an AdCard, and the
 * earned and closed events go out there.
 */
#include "platform/ads.h"

#include "engine/log.h"
#include "engine/world.h"
#include "platform/ad_card.h"
#include "platform/device.h"

namespace platform::ads {
namespace {
// Borrowed pointers: nothing here deletes a provider, so it must outlive its installation. Null
// selects the house service.
Provider* g_first = nullptr;
Provider* g_second = nullptr;
bool g_cards = false;

// Banners and native ads are not run through show(), which turns them down even when loaded.
bool full_screen(Format f) {
    return f == Format::Interstitial || f == Format::Rewarded || f == Format::AppOpen;
}

// Seconds each card counts down (settings file, section "house_ads").
float card_seconds(Format f) {
    const HouseAdSettings& t = settings().house_ads;
    return f == Format::Rewarded  ? t.rewarded_seconds
           : f == Format::AppOpen ? t.app_open_seconds
                                  : t.interstitial_seconds;
}
} // namespace

const char* format_name(Format f) {
    switch (f) {
    case Format::Banner:
        return "banner";
    case Format::Interstitial:
        return "interstitial";
    case Format::Rewarded:
        return "rewarded video";
    case Format::AppOpen:
        return "app-open ad";
    case Format::Native:
        return "native ad";
    }
    return "ad";
}

void NativeAd::register_view(NativeAsset, eng::GameObject&) {
    ++m_registered;
}

Provider& first_service() {
    // Decided on each call, so a newly installed provider is used from the next call on, while a
    // reference kept from before still names the old one.
    return g_first ? *g_first : Service::primary();
}
Provider& second_service() {
    return g_second ? *g_second : Service::secondary();
}
void install_first_service(Provider* p) {
    g_first = p;
}
void install_second_service(Provider* p) {
    g_second = p;
}

// ---- the house service ----------------------------------------------------------

Service& Service::primary() {
    // Built on first use and kept until the program ends, so the returned reference stays valid.
    static Service s("first advertising service", "first");
    return s;
}
Service& Service::secondary() {
    static Service s("second advertising service", "second");
    return s;
}

void Service::set_cards(bool on) {
    g_cards = on;
}
bool Service::cards() {
    return g_cards;
}

void Service::initialize(const std::string& id, std::function<void(bool)> done) {
    // A disabled service reports false here, and its later loads fail with "Service not
    // initialised".
    m_initialized = m_enabled;
    eng::log::info("House ads: " + m_name + (m_enabled ? " initialised" : " failed to initialise") +
                   (id.empty() ? "" : " (" + id + ")"));
    if (done) done(m_initialized);
}

void Service::load(Format f, const std::string& unit, LoadDone done, const Extras& extras) {
    int i = static_cast<int>(f);
    // Counted and recorded before the outcome is known, so failed loads are included.
    ++m_loads[i];
    m_extras[i] = extras;
    m_units[i] = unit;
    bool ok = m_initialized && m_fill;
    if (f == Format::Banner) {
        if (ok) show_house_banner(m_label, true);
    }
    m_loaded[i] = ok;
    // Runs before load() returns but after the flag is set, so the callback can show the ad
    // straight away.
    if (done) done(ok, ok ? "" : (m_initialized ? "No fill" : "Service not initialised"));
}

bool Service::is_loaded(Format f) const {
    return m_loaded[static_cast<int>(f)];
}

void Service::destroy(Format f) {
    int i = static_cast<int>(f);
    // Both services share one strip, so a service without a loaded banner must leave it alone.
    if (f == Format::Banner && m_loaded[i]) show_house_banner(m_label, false);
    m_loaded[i] = false;
}

void Service::drop_loaded() {
    for (int i = 0; i < kFormatCount; ++i)
        destroy(static_cast<Format>(i));
}

int Service::loads(Format f) const {
    return m_loads[static_cast<int>(f)];
}

bool Service::show(Format f, ShowEvents events) {
    int i = static_cast<int>(f);
    if (!m_loaded[i] || !full_screen(f)) return false;
    // The result is true although nothing new opens: the refusal is reported through
    // failed_to_show, and false is kept for a format that is not loaded or not full-screen.
    if (card_on_screen()) {
        // One full-screen ad at a time; this one stays loaded for later.
        if (events.failed_to_show) events.failed_to_show("Another ad is already showing");
        return true;
    }
    // Cleared before any event runs; a handler that loads the next ad would otherwise have its new
    // flag wiped.
    m_loaded[i] = false;
    m_shown.push_back(format_name(f));
    eng::log::info(std::string("House ads: the ") + m_name + " shows its " + format_name(f));
    if (events.opened) events.opened();
    // These cases end the show at once, without a card. A queued outcome is used first and
    // removed, then the standing m_auto outcome applies; with neither, the show counts as
    // completed. With Earned queued and m_auto set, the first show takes the queued entry and the
    // next one follows m_auto.
    if (!m_queued.empty() || m_auto || !g_cards || !eng::World::exists()) {
        bool completed = true;
        if (!m_queued.empty()) {
            completed = m_queued.front() == Outcome::Earned;
            m_queued.pop_front();
        } else if (m_auto) {
            completed = *m_auto == Outcome::Earned;
        }
        finish(f, events, completed);
        return true;
    }
    AdCard::open(*this, f, card_seconds(f), std::move(events));
    return true;
}

// Earned goes out before closed, so a handler of closed can rely on the reward having been
// reported. A rewarded video closed early gets closed(false) alone.
void Service::finish(Format f, ShowEvents& events, bool completed) {
    eng::log::info(std::string("House ads: the ") + format_name(f) +
                   (completed ? " ran to its end" : " was closed early"));
    if (completed && f == Format::Rewarded && events.earned) events.earned(Reward{});
    if (events.closed) events.closed(completed);
}

void Service::load_native(const std::string& unit, std::function<void(std::shared_ptr<NativeAd>)> loaded,
                          std::function<void(const std::string&)> failed) {
    int i = static_cast<int>(Format::Native);
    ++m_loads[i];
    m_units[i] = unit;
    // A refused request leaves through failed, without creating an ad.
    if (!m_initialized || !m_fill) {
        if (failed) failed(m_initialized ? "No fill" : "Service not initialised");
        return;
    }
    auto ad = std::make_shared<NativeAd>();
    ad->headline = "Roadside Tyre Depot";
    ad->body = "Placeholder advertisement: no real advertiser is shown.";
    ad->callToAction = "Learn more";
    ad->advertiser = "House ad";
    // No sprite is set, so the two pictures appear as plain colours.
    ad->icon.color = {0.95f, 0.62f, 0.12f, 1.f};
    ad->adChoices.color = {0.3f, 0.6f, 0.9f, 1.f};
    m_loaded[i] = true;
    if (loaded) loaded(std::move(ad));
}

void Service::reset() {
    // Must come before the flags are cleared, because the flag tells whether this service has a
    // strip to remove.
    if (m_loaded[static_cast<int>(Format::Banner)]) show_house_banner(m_label, false);
    m_enabled = m_fill = true;
    m_needs_network = m_initialized = false;
    for (int i = 0; i < kFormatCount; ++i)
        m_loaded[i] = false, m_loads[i] = 0, m_extras[i].clear(), m_units[i].clear();
    // Queued and standing outcomes go too, so the next show is not decided by old ones. The cards
    // switch and the installed providers are shared by both services and keep their values.
    m_queued.clear();
    m_auto.reset();
    m_shown.clear();
}

} // namespace platform::ads
