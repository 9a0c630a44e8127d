// Console verbs and state of advertising, analytics and the device: the next
// outcome of the house ad services, the card on screen, what was shown.
#include "app/console.h"
#include "game/services/ads_handler.h"
#include "platform/ad_card.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/device.h"

namespace app {
namespace {
using platform::ads::Format;
using platform::ads::Service;

const char* const kUsage = "usage: ad next loaded|failed|earned|closed [first|second|both] | "
                           "ad auto earned|closed|off [first|second|both] | ad close";

// Picks the services a command applies to; `at` is the position of the optional service word. "ad
// next earned" has two words, so with `at` 2 the word is absent and both services are returned. An
// unknown word throws, so the list is never empty.
std::vector<Service*> targets(const std::vector<std::string>& args, size_t at) {
    if (args.size() <= at || args[at] == "both") return {&Service::primary(), &Service::secondary()};
    if (args[at] == "first") return {&Service::primary()};
    if (args[at] == "second") return {&Service::secondary()};
    throw CommandError("unknown service '" + args[at] + "' (first, second or both)");
}

// Handles close first, then auto, and takes the rest as next. "ad auto" without an outcome fails
// the size test and so ends in the usage error.
Json ad(Console&, const std::vector<std::string>& args, const std::string&) {
    if (args.empty()) throw CommandError(kUsage);
    if (args[0] == "close") {
        // The card is asked of the class, not of one service, so close takes no service word.
        platform::ads::AdCard* card = Service::card_on_screen();
        if (!card) throw CommandError("no advertisement card is on screen");
        card->close_early();
        return Json::object();
    }
    if (args[0] == "auto" && args.size() >= 2) {
        // Left empty for "off", which clears the automatic outcome. The word is checked before the
        // loop, so a bad one changes neither service.
        std::optional<platform::ads::Outcome> o;
        if (args[1] == "earned")
            o = platform::ads::Outcome::Earned;
        else if (args[1] == "closed")
            o = platform::ads::Outcome::Closed;
        else if (args[1] != "off")
            throw CommandError("unknown outcome '" + args[1] + "' (earned, closed or off)");
        for (Service* s : targets(args, 2))
            s->set_auto_outcome(o);
        return Json::object();
    }
    if (args[0] != "next" || args.size() < 2) throw CommandError(kUsage);
    const std::string& what = args[1];
    // The outcome word is checked inside the loop, but a bad one already throws at the first
    // service, before anything is changed.
    for (Service* s : targets(args, 2)) {
        if (what == "loaded") {
            s->set_fill(true);
        } else if (what == "failed") {
            // Two steps: turning fill off, and dropping the ads loaded before the command.
            s->set_fill(false);
            s->drop_loaded();
        } else if (what == "earned") {
            // Each service has its own queue, so without a service word the outcome is queued once
            // on both.
            s->queue_outcome(platform::ads::Outcome::Earned);
        } else if (what == "closed") {
            s->queue_outcome(platform::ads::Outcome::Closed);
        } else {
            throw CommandError("unknown outcome '" + what + "' (loaded, failed, earned or closed)");
        }
    }
    return Json::object();
}

// Outcomes are written with the words the verb accepts; one that is not Earned comes out as
// "closed". An empty automatic outcome becomes "off", tested before the optional is dereferenced.
Json service_state(const Service& s) {
    Json loaded = Json::array();
    for (Format f : {Format::Banner, Format::Interstitial, Format::Rewarded, Format::AppOpen, Format::Native})
        if (s.is_loaded(f)) loaded.push_back(platform::ads::format_name(f));
    Json queued = Json::array();
    for (auto o : s.queued())
        queued.push_back(o == platform::ads::Outcome::Earned ? "earned" : "closed");
    return {{"initialized", s.initialized()},
            {"fill", s.fill()},
            {"loaded", loaded},
            {"queued", queued},
            {"auto", s.auto_outcome()
                         ? (*s.auto_outcome() == platform::ads::Outcome::Earned ? "earned" : "closed")
                         : "off"},
            {"shown", s.shown()},
            {"banner", s.banner_up()}};
}

Json ads_state() {
    // Stays null while no card is up, so the field exists either way.
    Json card = nullptr;
    if (const platform::ads::AdCard* c = Service::card_on_screen())
        card = {{"format", platform::ads::format_name(c->format())},
                {"service", c->service_label()},
                {"seconds_left", c->seconds_left()}};
    Json j = {{"first", service_state(Service::primary())},
              {"second", service_state(Service::secondary())},
              {"card", card},
              {"online", platform::internet_reachability() != platform::Reachability::NotReachable}};
    // These four fields are added only while the handler exists; without it they are absent, not
    // null, and a lookup such as ads.ready finds nothing.
    if (game::AdsHandler* h = game::AdsHandler::instance.get()) {
        j["ready"] = h->PrimaryInitialized;
        j["reward_callback"] = static_cast<bool>(h->rewardAction);
        j["app_open_left"] = h->isShowingAppOpenAd;
        j["interstitial_in"] = h->seconds_to_next_interstitial();
    }
    return j;
}
} // namespace

// The verb is "ad" while the state field is "ads".
void register_ads_verbs() {
    Console::add_verb("ad",
                      "ad next loaded|failed|earned|closed [first|second|both] — how the house ad services "
                      "answer next; ad auto earned|closed|off [...] — every show ends at once that way; "
                      "ad close — close the card on screen",
                      ad);
    Console::add_state("ads", ads_state);
}

} // namespace app
