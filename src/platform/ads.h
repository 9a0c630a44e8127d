// The local house advertising service, one instance for each of the two
// services. It needs no network. Loads succeed at once unless the fill is
// off; a full-screen ad opens a placeholder card (platform/ad_card.h) with a
// short countdown and a close button: a rewarded video pays only when its
// countdown runs out, closing it early pays nothing. Banners and native ads
// carry house texts. A queued outcome (the console's `ad next`) ends the next
// show at once instead; with cards off (the library tests) every show ends
// at once as watched to the end.
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "platform/ad_provider.h"

namespace platform::ads {

class AdCard;

// How a full-screen show ends without the card: watched to the end, or closed early.
enum class Outcome { Earned, Closed };

class Service : public Provider {
  public:
    static Service& primary();   // the first service (all five formats)
    static Service& secondary(); // the second (interstitial and rewarded)

    const std::string& name() const override { return m_name; }
    // The house service has no network to wait for (tests may pretend it has).
    bool needs_network() const override { return m_needs_network; }
    void set_needs_network(bool needs) { m_needs_network = needs; }
    void initialize(const std::string& id, std::function<void(bool ok)> done) override;
    bool initialized() const override { return m_initialized; }
    void load(Format f, const std::string& unit_id, LoadDone done = {}, const Extras& extras = {}) override;
    bool is_loaded(Format f) const override;
    void destroy(Format f) override;
    bool show(Format f, ShowEvents events = {}) override;
    void load_native(const std::string& unit_id, std::function<void(std::shared_ptr<NativeAd>)> loaded,
                     std::function<void(const std::string&)> failed) override;

    // ---- switches (tests, console)
    void set_enabled(bool enabled) { m_enabled = enabled; } // false: initialisation fails
    void set_fill(bool fill) { m_fill = fill; }             // false: loads fail with "No fill"
    bool fill() const { return m_fill; }
    void drop_loaded(); // every held ad goes (the banner too)
    void queue_outcome(Outcome o) { m_queued.push_back(o); }
    // Every show without a queued outcome ends at once this way (unset: the card).
    void set_auto_outcome(std::optional<Outcome> o) { m_auto = o; }
    std::optional<Outcome> auto_outcome() const { return m_auto; }
    const std::deque<Outcome>& queued() const { return m_queued; }
    // Cards on: full-screen ads open the card (the game turns this on at start).
    static void set_cards(bool on);
    static bool cards();

    // ---- what happened
    const std::vector<std::string>& shown() const { return m_shown; } // format names, in order
    int loads(Format f) const;
    const Extras& last_extras(Format f) const { return m_extras[static_cast<int>(f)]; }
    const std::string& last_unit(Format f) const { return m_units[static_cast<int>(f)]; }
    // A banner is loaded and (with cards on) its strip is on screen in this scene.
    bool banner_up() const;
    // The card on screen (either service's), or nullptr.
    static AdCard* card_on_screen();
    // A card's countdown ran out and closed it less than `seconds` of real
    // time ago: an Esc meant for its Close arriving just after is not for
    // the panel under it.
    static bool card_ran_out_within(double seconds);
    void reset(); // a fresh, uninitialised service with the fill on

  private:
    friend class AdCard;
    explicit Service(std::string name, std::string label)
        : m_name(std::move(name)), m_label(std::move(label)) {}
    void finish(Format f, ShowEvents& events, bool completed);
    std::string m_name;
    std::string m_label; // "first" / "second"
    bool m_enabled = true;
    bool m_needs_network = false;
    bool m_fill = true;
    bool m_initialized = false;
    bool m_loaded[kFormatCount] = {};
    int m_loads[kFormatCount] = {};
    Extras m_extras[kFormatCount];
    std::string m_units[kFormatCount];
    std::deque<Outcome> m_queued;
    std::optional<Outcome> m_auto;
    std::vector<std::string> m_shown;
};

} // namespace platform::ads
