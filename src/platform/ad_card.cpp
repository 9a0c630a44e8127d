/*
 * Draws the game's own advertisements: a full-screen card with a countdown, and a banner strip.
 * AdCard::open builds the card and hands it the service and its callbacks; update() runs the
 * countdown, and both its end and the Close button lead to finish(), which reports to the service
 * whether the card was completed. The current card, the banner and the time a countdown last ran
 * out are kept in file-level variables, which the Service queries below read.
 */
#include "platform/ad_card.h"

#include <cmath>
#include <optional>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/stack_layer.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "platform/ads.h"

namespace platform::ads {
namespace {
// Set by open(). A closing card clears it only if it still points to that card, so a newer one is
// not lost.
eng::Ref<AdCard> g_card;
std::optional<double> g_ran_out_at; // the real time a countdown last closed a card
eng::Ref<eng::GameObject> g_banner;

const glm::vec4 kPlaceholderYellow{1.f, 0.85f, 0.2f, 1.f};

eng::GameObject& placed(const std::string& name, eng::GameObject& parent, glm::vec2 anchor, glm::vec2 pos,
                        glm::vec2 size) {
    eng::GameObject& obj = eng::ui::create_ui_object(name, &parent);
    auto& rt = eng::ui::rect_of(obj);
    rt.set_anchor(anchor);
    rt.anchored_position = pos;
    rt.size_delta = size;
    return obj;
}

eng::ui::Text& text(const std::string& name, eng::GameObject& parent, const std::string& s, glm::vec2 anchor,
                    glm::vec2 pos, glm::vec2 size, float font, glm::vec4 color) {
    auto& t = placed(name, parent, anchor, pos, size).add_component<eng::ui::Text>();
    t.text = s;
    t.font_size = font;
    t.color = color;
    return t;
}

// A higher sort order draws on top: the card uses 1000 and the banner 900, so the card covers the
// banner.
eng::GameObject& canvas_root(const std::string& name, int sort_order) {
    eng::GameObject& root = eng::create_object(name);
    auto& canvas = root.add_component<eng::ui::Canvas>();
    canvas.sort_order = sort_order;
    return root;
}

const char* title_of(Format f) {
    switch (f) {
    case Format::Rewarded:
        return "Rewarded video";
    case Format::AppOpen:
        return "Welcome-back advertisement";
    default:
        return "Advertisement";
    }
}
} // namespace

AdCard& AdCard::open(Service& service, Format format, float seconds, ShowEvents events) {
    eng::GameObject& root = canvas_root("AdCard", 1000);
    root.dont_destroy_on_load();                       // a show ends on its card, whatever scene comes
    auto& back = root.add_component<eng::ui::Image>(); // takes every touch below the card
    back.color = {0.05f, 0.06f, 0.09f, 0.97f};
    const glm::vec2 top{0.5f, 1.f}, center{0.5f, 0.5f};
    // The game's own card (no advertiser behind it): it says so, in the player's words.
    text("HouseMark", root, "A message from Roadside", top, {0.f, -70.f}, {1000.f, 60.f}, 36.f,
         kPlaceholderYellow);
    text("Title", root, title_of(format), center, {0.f, 120.f}, {1400.f, 110.f}, 84.f, {1.f, 1.f, 1.f, 1.f});
    text("Headline", root, "Roadside Tyre Depot: new tyres while you wait", center, {0.f, 10.f},
         {1400.f, 60.f}, 40.f, {0.85f, 0.85f, 0.9f, 1.f});
    if (format == Format::Rewarded)
        text("Hint", root, "Watch to the end for the reward. Closing now pays nothing.", center,
             {0.f, -200.f}, {1400.f, 50.f}, 32.f, {0.75f, 0.75f, 0.8f, 1.f});

    eng::GameObject& close = placed("Close", root, {1.f, 1.f}, {-150.f, -80.f}, {220.f, 90.f});
    close.add_component<eng::ui::Image>().color = {0.85f, 0.85f, 0.88f, 1.f};
    auto& button = close.add_component<eng::ui::Button>();
    text("Text", close, "Close", center, {0.f, 0.f}, {220.f, 90.f}, 40.f, {0.08f, 0.08f, 0.08f, 1.f});

    eng::ui::stack_panel(root, eng::ui::Stack::Popup, &button);
    auto& card = root.add_component<AdCard>();
    card.m_service = &service;
    card.m_format = format;
    // A negative duration becomes 0, and such a card completes on its first update.
    card.m_left = std::max(0.f, seconds);
    card.m_events = std::move(events);
    card.m_countdown =
        &text("Countdown", root, "", center, {0.f, -110.f}, {1400.f, 80.f}, 56.f, kPlaceholderYellow);
    // Fills the empty text at once, so the countdown is readable before the first update.
    card.refresh_countdown();
    eng::Ref<AdCard> self = &card;
    button.on_click.add_authored([self] {
        if (self) self->close_early();
    });
    g_card = &card;
    return card;
}

const std::string& AdCard::service_label() const {
    // The function returns a reference, so the empty fallback must outlive the call; hence the
    // static.
    static const std::string none;
    return m_service ? m_service->m_label : none;
}

void AdCard::refresh_countdown() {
    if (!m_countdown) return;
    // Rounds up: 4.2 s left shows 5 and 0.3 s shows 1, so 0 is not shown while time remains.
    int s = static_cast<int>(std::ceil(m_left));
    m_countdown->text = (rewarded() ? "Reward in " : "Closes in ") + std::to_string(s) + " s";
}

void AdCard::update() {
    if (m_done) return;
    // Unscaled time keeps the countdown running while the game's clock is paused.
    m_left -= eng::time().unscaled_delta_time;
    if (m_left <= 0.f) {
        m_left = 0.f;
        // Stamped only here, so a card closed early does not count for card_ran_out_within.
        g_ran_out_at = eng::time().unscaled_time;
        finish(true);
        return;
    }
    refresh_countdown();
}

void AdCard::close_early() {
    if (!m_done) finish(false);
}

// Everything needed is moved or copied to locals before the card is destroyed. g_card is cleared
// before the service is told, so a callback that opens another card or asks for the current one
// does not meet this one. m_done stops a second finish.
void AdCard::finish(bool completed) {
    m_done = true;
    ShowEvents events = std::move(m_events);
    Format f = m_format;
    Service* service = m_service;
    eng::destroy(&game_object());
    if (g_card.get() == this) g_card = nullptr;
    if (service) service->finish(f, events, completed);
}

// Covers a card destroyed by some other route than finish().
void AdCard::on_destroy() {
    if (g_card.get() == this) g_card = nullptr;
}

bool Service::card_ran_out_within(double seconds) {
    if (!g_ran_out_at || !eng::World::exists()) return false;
    const double since = eng::time().unscaled_time - *g_ran_out_at;
    return since >= 0.0 && since < seconds;
}

AdCard* Service::card_on_screen() {
    AdCard* c = g_card.get();
    // The Ref may still point to a card already marked destroyed, so that is checked as well.
    return c && !c->is_destroyed() ? c : nullptr;
}

bool Service::banner_up() const {
    // With cards in use, a loaded banner counts only while its strip exists, as the strip can
    // vanish with its scene.
    return m_loaded[static_cast<int>(Format::Banner)] && (!cards() || g_banner);
}

void show_house_banner(const std::string& /*service_label*/, bool up) {
    if (!Service::cards() || !eng::World::exists()) return;
    // The old strip is removed first in either case, so showing twice leaves one banner and up =
    // false just removes it.
    if (g_banner) eng::destroy(g_banner.get());
    g_banner = nullptr;
    if (!up) return;
    eng::GameObject& root = canvas_root("AdBanner", 900);
    eng::GameObject& strip = placed("Strip", root, {0.5f, 1.f}, {0.f, -40.f}, {728.f, 80.f});
    auto& img = strip.add_component<eng::ui::Image>();
    img.color = {0.2f, 0.22f, 0.28f, 0.95f};
    img.raycast_target = false; // taps reach the game below
    text("Text", strip, "Roadside: fill up, wash, shop - open every day", {0.5f, 0.5f}, {0.f, 0.f},
         {728.f, 80.f}, 28.f, kPlaceholderYellow);
    g_banner = &root; // the scene that asked for it keeps it (the main menu, on every arrival)
}

} // namespace platform::ads
