/*
 * Plays a range of levels by feeding walkthrough texts and single commands to a Console, stopping
 * at the first one that fails. run_autoplay waits for the menu, opens the ledger, plays the way in
 * and then, level by level, waits for the scene, plays the walkthrough and has the ledger compared
 * with the store. play and run_line turn a failed reply into a message and false, which
 * run_autoplay returns as 1. The two caption strings are shared state: play updates them from
 * walkthrough comments and autoplay_caption hands them out.
 */
#include "app/autoplay/autoplay.h"

#include <charconv>
#include <cstdio>
#include <ostream>
#include <sstream>

#include "app/autoplay/ledger.h"
#include "app/console.h"
#include "content/levels/level_table.h"
#include "content/walkthroughs.h"
#include "engine/world.h"

namespace app {

bool parse_level_range(const std::string& text, AutoplayOptions& out, std::string& error) {
    // The number must fill the whole text, so "3x" and an empty half are refused. "-3" fails too:
    // its dash at index 0 leaves nothing before it.
    auto number = [](std::string_view s, int& v) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        return ec == std::errc() && p == s.data() + s.size();
    };
    size_t dash = text.find('-');
    int a = 0, b = 0;
    // A single number sets both ends, so "4" becomes 4 to 4, while "2-5" is cut at its first dash
    // into 2 and 5.
    bool ok = dash == std::string::npos ? number(text, a) && (b = a, true)
                                        : number(std::string_view(text).substr(0, dash), a) &&
                                              number(std::string_view(text).substr(dash + 1), b);
    if (!ok || a < 1 || b > content::kLevelCount || a > b) {
        error = "--levels takes A-B with 1 <= A <= B <= " + std::to_string(content::kLevelCount) + ", not '" +
                text + "'";
        return false;
    }
    // Written only after every test has passed, so a refused text leaves the options as they were.
    out.first = a;
    out.last = b;
    return true;
}

namespace {
std::string g_caption;
std::string g_level_caption;
} // namespace

const std::string& autoplay_caption() {
    return g_caption;
}

namespace {

std::string substitute(std::string line, int level) {
    const std::string key = "${LEVEL}";
    // Ends because the digits put in can never form the key again. A line naming the level twice
    // gets both places filled.
    for (size_t at; (at = line.find(key)) != std::string::npos;)
        line.replace(at, key.size(), std::to_string(level));
    return line;
}

// Runs one walkthrough; false (with the line that failed on `out`) when a
// command fails.
bool play(Console& console, const content::Walkthrough& walk, int level, std::ostream& out) {
    std::istringstream in{std::string(walk.text)};
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        // A comment line becomes the caption before the commands under it run. During the way in
        // of a first run the level prefix is still empty, so the comment stands alone.
        if (line.rfind("# ", 0) == 0) g_caption = g_level_caption + line.substr(2);
        Json reply = console.execute(substitute(line, level));
        // Blank lines and comments give a null reply, which is neither success nor failure. They
        // still count in n, so a reported line number matches the text.
        if (reply.is_null()) continue;
        if (!reply.value("ok", false)) {
            out << "autoplay: " << walk.name << ".txt line " << n << ": " << line << "\n  "
                << reply.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
            return false;
        }
        // Later commands would run no more frames once a quit is requested, so a walkthrough that
        // ends the game counts as failed even though its command succeeded.
        if (eng::world().quit_requested()) {
            out << "autoplay: the game quit during " << walk.name << ".txt line " << n << '\n';
            return false;
        }
    }
    return true;
}

bool run_line(Console& console, const std::string& line, std::ostream& out) {
    Json reply = console.execute(line);
    if (reply.value("ok", false)) return true;
    out << "autoplay: " << line << "\n  " << reply.dump(-1, ' ', false, Json::error_handler_t::replace)
        << '\n';
    return false;
}

double number_at(Console& console, const char* path, double fallback = 0.0) {
    // The snapshot must stay in a local while v is used, because lookup returns a pointer into it.
    Json s = console.state();
    const Json* v = Console::lookup(s, path);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool flag_at(Console& console, const char* path) {
    Json s = console.state();
    const Json* v = Console::lookup(s, path);
    return v && v->is_boolean() && v->get<bool>();
}

} // namespace

int run_autoplay(Console& console, const AutoplayOptions& o, std::ostream& out, std::vector<LevelRun>* runs) {
    // Every walkthrough is looked up before the first command, so a gap at level 5 is reported at
    // once and not after four levels of play.
    for (int n = o.first; n <= o.last; ++n)
        if (!content::level_walkthrough(n)) {
            out << "autoplay: there is no walkthrough for level " << n << '\n';
            return 1;
        }
    // From the splash to the menu, then into the first level.
    if (!run_line(console, "until scene == 1 timeout 30", out)) return 1;
    // Opened before the way in is played, so that any change of cash or stock made there has to be
    // accounted for as well.
    if (!run_line(console, "ledger open", out)) return 1;
    const int unlocked = static_cast<int>(number_at(console, "progress.unlocked_levels", 1));
    if (o.first > unlocked) {
        out << "autoplay: level " << o.first << " is locked (levels 1 to " << unlocked
            << " are open); play the levels before it first\n";
        return 1;
    }
    const bool first_launch = !flag_at(console, "progress.tutorial_seen");
    const char* intro = first_launch ? "first_launch" : "menu_to_level";
    const content::Walkthrough* way_in = content::walkthrough(intro);
    if (!way_in) {
        out << "autoplay: there is no walkthrough " << intro << '\n';
        return 1;
    }
    if (!play(console, *way_in, o.first, out)) return 1;

    for (int n = o.first; n <= o.last; ++n) {
        const content::LevelRow* row = content::level_row(n);
        // Waits until the state shows this very level, since the scene before it may still be
        // active. For level 2 the condition includes "level.number == 2".
        if (!run_line(console,
                      "until scene == 3 and level.number == " + std::to_string(n) +
                          " and level.scenario == " + row->scenario + " timeout 30",
                      out))
            return 1;
        g_level_caption = "Level " + std::to_string(n) + " (" + row->title + "): ";
        LevelRun run;
        run.level = n;
        run.scenario = row->scenario;
        run.cash_before = static_cast<long long>(number_at(console, "progress.cash"));
        run.gas_before = number_at(console, "progress.gas");
        // Frames times the fixed step give game time, which does not depend on how fast the
        // machine runs them.
        const double started = number_at(console, "frame") * eng::world().fixed_step;
        if (!play(console, *content::level_walkthrough(n), n, out)) return 1;
        run.game_seconds = number_at(console, "frame") * eng::world().fixed_step - started;
        run.cash_after = static_cast<long long>(number_at(console, "progress.cash"));
        run.gas_after = number_at(console, "progress.gas");
        if (!run_line(console, "ledger check", out)) return 1;
        char buf[256];
        std::snprintf(
            buf, sizeof buf, "level %d %s: %.1f s of game time, cash %lld -> %lld, stock %g -> %g\n", n,
            row->scenario, run.game_seconds, run.cash_before, run.cash_after, run.gas_before, run.gas_after);
        out << buf << std::flush;
        if (runs) runs->push_back(run);
        // The last level has no click on Next, so the run ends on its result panel.
        if (n < o.last && !run_line(console, "click HUD/levelCompleted/Next", out)) return 1;
    }
    const Ledger& l = Ledger::get();
    out << "autoplay: levels " << o.first << " to " << o.last << " completed; cash " << l.cash() << ", stock "
        << l.gas() << ", as the ledger of " << l.entries().size() << " entries expects\n";
    return 0;
}

} // namespace app
