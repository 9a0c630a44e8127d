/*
 * Keeps an expected balance of cash and stock next to the list of changes that led to it, and
 * compares it with the game's store on request. The `ledger` verb is the way in: `open` copies the
 * balances from the console's state, the booking words turn their arguments into one entry each,
 * and `check` reads the store again. The verb and the state field share the one object from
 * Ledger::get(). Until `open` has run, every other word fails.
 */
#include "app/autoplay/ledger.h"

#include <cmath>

#include "app/console.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"

namespace app {

Ledger& Ledger::get() {
    static Ledger ledger;
    return ledger;
}

// Starts a new account, also when one is open already. The mark goes back to 0 together with the
// emptied list, since it is an index into m_entries.
void Ledger::open(int64_t cash, double gas) {
    m_open = true;
    m_cash = cash;
    m_gas = gas;
    m_entries.clear();
    m_checked = 0;
}

void Ledger::add(std::string what, int64_t cash, double gas) {
    m_cash += cash;
    m_gas += gas;
    m_entries.push_back({std::move(what), cash, gas});
}

// The entry is built before m_gas changes, because it records the difference: a stock of 200 set
// to 20 is logged as -180. That way the logged changes still add up to the current balance.
void Ledger::set_gas(std::string what, double gas) {
    m_entries.push_back({std::move(what), 0, gas - m_gas});
    m_gas = gas;
}

std::vector<Ledger::Entry> Ledger::since_check() const {
    // The mark is the number of entries a check has already covered, so the copy begins at the
    // first newer one: with 5 entries and a mark of 3 it holds the last two. The min keeps the
    // start within the list.
    return {m_entries.begin() + static_cast<std::ptrdiff_t>(std::min(m_checked, m_entries.size())),
            m_entries.end()};
}

namespace {

// The ranges an entry may take, so that every conversion to a whole number is defined: cash is
// a 32-bit count, and no refuelling, price or stock change comes near a million.
constexpr double kMaxCash = 2147483647.0;
constexpr double kMaxLitres = 1e6;

// A number, or a state path whose value is a number; a leading '-' negates. Within [lo, hi].
double amount(Console& c, const std::string& word, const char* what, double lo, double hi) {
    if (word.empty()) throw CommandError("missing amount");
    // A minus is split off only when no digit follows, as in -level.number; -5 goes to
    // parse_number whole, with its sign.
    bool negate = word[0] == '-' && word.size() > 1 && !std::isdigit(static_cast<unsigned char>(word[1]));
    std::string text = negate ? word.substr(1) : word;
    if (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '+' ||
        text[0] == '.')
        return parse_number(text[0] == '+' ? text.substr(1) : text, what, lo, hi);
    // The pointer from lookup is used up to the end of the function, so this copy of the state has
    // to stay alive as long.
    Json s = c.state();
    const Json* v = Console::lookup(s, text);
    if (!v) throw CommandError("'" + text + "' is not in the state");
    double x = 0;
    if (v->is_number())
        x = v->get<double>();
    else if (v->is_string())
        x = parse_number(v->get<std::string>(), what);
    else
        throw CommandError("'" + text + "' is " + v->dump() + ", not a number");
    // Negation comes before the range test, so the limits apply to the final value: 30 in the
    // state, written with a minus, is -30 and is refused where lo is 0. A value held as text was
    // parsed without limits and meets them only here. NaN would pass both comparisons, hence
    // isfinite.
    if (negate) x = -x;
    if (!std::isfinite(x) || x < lo || x > hi)
        throw CommandError("'" + word + "' is " + std::to_string(x) + ", out of range for " + what + " (" +
                           std::to_string(static_cast<long long>(lo)) + " to " +
                           std::to_string(static_cast<long long>(hi)) + ")");
    return x;
}

std::string reason(const std::vector<std::string>& args, size_t from, std::string fallback) {
    std::string r;
    for (size_t i = from; i < args.size(); ++i)
        r += (r.empty() ? "" : " ") + args[i];
    return r.empty() ? fallback : r;
}

int64_t store_cash(Console& c, double* gas) {
    Json s = c.state();
    const Json* cash = Console::lookup(s, "progress.cash");
    const Json* g = Console::lookup(s, "progress.gas");
    // Both values have to be numbers, so that `open` and `check` never work with half a reading.
    if (!cash || !cash->is_number() || !g || !g->is_number())
        throw CommandError("the progress store is not readable from the state");
    *gas = g->get<double>();
    return cash->get<int64_t>();
}

Json entries_json(const std::vector<Ledger::Entry>& entries) {
    Json list = Json::array();
    for (const auto& e : entries)
        list.push_back(Json{{"what", e.what}, {"cash", e.cash}, {"gas", e.gas}});
    return list;
}

// `open` is handled before the is_open test because it is what makes the other words usable.
// `open` and `check` return replies of their own; the booking words fall through to the last
// return, which shows the balances after the new entry.
Json ledger_verb(Console& c, const std::vector<std::string>& args, const std::string&) {
    Ledger& l = Ledger::get();
    if (args.empty()) throw CommandError("usage: ledger open|cash|gas|sale|shop|reward|check ...");
    const std::string& what = args[0];
    if (what == "open") {
        double gas = 0;
        int64_t cash = store_cash(c, &gas);
        l.open(cash, gas);
        return Json{{"cash", cash}, {"gas", gas}};
    }
    if (!l.is_open()) throw CommandError("the ledger is not open (ledger open)");
    if (what == "cash" || what == "gas") {
        if (args.size() < 2) throw CommandError("usage: ledger " + what + " [=] AMOUNT [reason]");
        // With `gas = 20` the amount moves to index 2 and the reason to index 3. Cash has no such
        // form, so its `=` is refused.
        bool set = args[1] == "=";
        if (set && (what == "cash" || args.size() < 3))
            throw CommandError("usage: ledger gas = AMOUNT [reason]");
        double v = what == "cash" ? amount(c, args[1], "a cash amount", -kMaxCash, kMaxCash)
                   : set          ? amount(c, args[2], "a stock", -kMaxLitres, kMaxLitres)
                                  : amount(c, args[1], "a stock change", -kMaxLitres, kMaxLitres);
        std::string why = reason(args, set ? 3 : 2, what);
        if (set)
            l.set_gas(why, v);
        else if (what == "cash")
            l.add(why, std::llround(v), 0.0);
        else
            l.add(why, 0, v);
    } else if (what == "sale") {
        // A refuelling: the whole litres of the demand are sold.
        if (args.size() < 2) throw CommandError("usage: ledger sale LITRES");
        // Rounded down before both uses, so that cash and stock move by the same whole litres: a
        // demand of 12.7 gives 12 L, which is 12 * 5 + 2 = 62 cash and -12 stock. The tip is added
        // once per sale, whatever the litres.
        double litres = std::floor(amount(c, args[1], "litres", 0.0, kMaxLitres));
        l.add(reason(args, 2, "refuelling of " + std::to_string(static_cast<int>(litres)) + " L"),
              static_cast<int64_t>(litres) * Ledger::kFuelRatePerLitre + Ledger::kTip, -litres);
    } else if (what == "shop") {
        if (args.size() < 2) throw CommandError("usage: ledger shop PRICE");
        // A price of 9.8 counts as 9, and the tip makes the entry 11.
        double price = std::floor(amount(c, args[1], "a price", 0.0, kMaxCash));
        l.add(reason(args, 2, "shop sale"), static_cast<int64_t>(price) + Ledger::kTip, 0.0);
    } else if (what == "reward") {
        // The current level's reward from the result panel's table (twice with "double").
        auto* gm = game::GameManager::instance.get();
        // The reward table is reached through the HUD, so this entry can be written only while a
        // GameManager with a userInterface exists.
        game::UIBinding* hud = gm ? gm->userInterface.get() : nullptr;
        if (!hud) throw CommandError("no gameplay HUD");
        Json s = c.state();
        const Json* n = Console::lookup(s, "level.number");
        if (!n || !n->is_number()) throw CommandError("no level is being played");
        int level = n->get<int>();
        bool twice = args.size() > 1 && args[1] == "double";
        l.add("reward of level " + std::to_string(level) + (twice ? " (doubled)" : ""),
              static_cast<int64_t>(hud->reward_for(level)) * (twice ? 2 : 1), 0.0);
    } else if (what == "check") {
        double gas = 0;
        int64_t cash = store_cash(c, &gas);
        // Cash has to match exactly. The stock is a floating-point sum of many changes, so a
        // difference below 0.001 passes.
        bool same = cash == l.cash() && std::abs(gas - l.gas()) < 1e-3;
        Json reply{{"cash", cash}, {"gas", gas}, {"expected_cash", l.cash()}, {"expected_gas", l.gas()}};
        if (!same) {
            reply["ok"] = false;
            reply["error"] = "the store holds cash " + std::to_string(cash) + " and stock " +
                             std::to_string(gas) + " but the ledger expects " + std::to_string(l.cash()) +
                             " and " + std::to_string(l.gas());
            reply["entries"] = entries_json(l.since_check());
        }
        // The mark moves on after a mismatch too, so the next report lists only later entries. The
        // balances are not taken over from the store: a difference stays until other entries or a
        // new `open` remove it.
        l.mark_checked();
        return reply;
    } else {
        throw CommandError("unknown ledger entry '" + what + "'");
    }
    return Json{{"expected_cash", l.cash()}, {"expected_gas", l.gas()}};
}

} // namespace

void register_ledger_verbs() {
    Console::add_verb(
        "ledger",
        "ledger open | cash AMOUNT | gas [=] AMOUNT | sale LITRES | shop PRICE | reward [double] | check "
        "— the autoplay's own account of cash and stock",
        ledger_verb);
    Console::add_state("ledger", [] {
        const Ledger& l = Ledger::get();
        if (!l.is_open()) return Json(nullptr);
        return Json{{"cash", l.cash()}, {"gas", l.gas()}, {"entries", l.entries().size()}};
    });
}

} // namespace app
