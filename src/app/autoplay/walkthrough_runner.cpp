/*
 * Plays a walkthrough line by line through the console and stops at the first line that fails.
 * classify() tells the directives from console lines; play_lines() keeps a stack of the open ifs,
 * fills in ${...} from the state just before a line is used, and calls itself for `run`. A failure
 * is written to the output stream with its file and line number and comes back as false.
 * walkthrough_structure_error() checks the same directives without a console, so it can run before
 * anything is played.
 */
#include "app/autoplay/walkthrough_runner.h"

#include <cmath>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/console.h"
#include "engine/world.h"

namespace app {

namespace {

struct Line {
    std::string directive; // "if", "else", "end", "run" or "" for a console line
    std::string argument;  // the rest after the directive
};

// The whole first word has to match, so `ending` stays a console line. Blank lines and comments
// get the same empty directive as console lines; play_lines() separates them later with
// blank_or_comment().
Line classify(const std::string& raw) {
    size_t first = raw.find_first_not_of(" \t");
    if (first == std::string::npos || raw[first] == '#') return {};
    size_t end = raw.find_first_of(" \t", first);
    std::string word = raw.substr(first, end == std::string::npos ? std::string::npos : end - first);
    if (word != "if" && word != "else" && word != "end" && word != "run") return {};
    std::string rest;
    if (end != std::string::npos) {
        size_t from = raw.find_first_not_of(" \t", end);
        if (from != std::string::npos) rest = raw.substr(from);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
            rest.pop_back();
    }
    return {word, rest};
}

// The carriage return counts as blank here because lines_of() splits at the newline only and
// leaves it on the line.
bool blank_or_comment(const std::string& raw) {
    size_t first = raw.find_first_not_of(" \t\r");
    return first == std::string::npos || raw[first] == '#';
}

std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> out;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// A state value as it reads in a command: whole numbers without a decimal point.
std::string as_word(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_float()) {
        double d = v.get<double>();
        // 4321.0 becomes 4321, while 12.5 goes on to dump(). The limit of 1e15 keeps the cast to
        // long long in range.
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15)
            return std::to_string(static_cast<long long>(d));
    }
    return v.dump();
}

// Copies the line piece by piece and puts a value in place of each ${name}. With level 3, `say
// ${LEVEL}!` has its opening at 4 and its brace at 11, so the name is the 5 characters from 6 and
// the result is `say 3!`. The search goes on behind the brace in the original line, so an inserted
// value is not searched for placeholders itself. A name that is absent or null throws, which keeps
// a command from running with a gap in it.
std::string substitute(Console& console, std::string line, int level) {
    std::string out;
    for (size_t at = 0;;) {
        size_t open = line.find("${", at);
        if (open == std::string::npos) return out + line.substr(at);
        size_t close = line.find('}', open);
        if (close == std::string::npos) throw CommandError("'${' without '}'");
        out += line.substr(at, open - at);
        std::string name = line.substr(open + 2, close - open - 2);
        if (name == "LEVEL") {
            out += std::to_string(level);
        } else {
            Json s = console.state_for({name});
            const Json* v = Console::lookup(s, name);
            if (!v || v->is_null()) throw CommandError("${" + name + "}: '" + name + "' is not in the state");
            out += as_word(*v);
        }
        at = close + 1;
    }
}

// One open `if`: whether the lines around it run, and which branch runs now.
struct Block {
    // Without this, the else of an if inside a skipped branch would run, because the condition of
    // a skipped if is stored as false.
    bool outer_active;
    bool condition;
};

constexpr int kMaxDepth = 8; // walkthroughs that run walkthroughs

// Blocks and flags are local to each call, so a walkthrough started by `run` has to close its own
// ifs and cannot touch those of its caller.
bool play_lines(Console& console, const content::Walkthrough& walk, int level, std::ostream& out,
                void (*on_comment)(const std::string&, bool), int depth) {
    const std::vector<std::string> lines = lines_of(walk.text);
    std::vector<Block> blocks;
    bool active = true, in_comment = false;
    auto fail = [&](size_t n, const std::string& line, const std::string& reply) {
        out << "autoplay: " << walk.name << ".txt line " << n + 1 << ": " << line << "\n  " << reply << '\n';
        return false;
    };
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const Line l = classify(line);
        try {
            if (l.directive == "if") {
                // In a skipped branch the condition is neither filled in nor evaluated, so it may
                // name state that does not exist at that moment. The block is pushed all the same,
                // to pair with its `end`.
                bool holds = active && console.evaluate(substitute(console, l.argument, level));
                blocks.push_back({active, holds});
                active = holds;
                continue;
            }
            if (l.directive == "else" || l.directive == "end") {
                if (blocks.empty()) return fail(n, line, l.directive + " without if");
                const Block b = blocks.back();
                if (l.directive == "end") blocks.pop_back();
                // `else` leaves the block on the stack, since `end` still needs its outer_active
                // to restore what held before the if.
                active = l.directive == "end" ? b.outer_active : b.outer_active && !b.condition;
                continue;
            }
        } catch (const std::exception& e) {
            return fail(n, line, e.what());
        }
        if (!active) continue;
        if (l.directive == "run") {
            const content::Walkthrough* inner = content::walkthrough(l.argument);
            if (!inner) return fail(n, line, "there is no walkthrough '" + l.argument + "'");
            // The outermost walkthrough has depth 0, so eight more can be nested in it and the
            // next is refused. This also ends a walkthrough that runs itself.
            if (depth >= kMaxDepth) return fail(n, line, "walkthroughs run each other too deep");
            if (!play_lines(console, *inner, level, out, on_comment, depth + 1)) return false;
            continue;
        }
        const bool comment = line.rfind("# ", 0) == 0;
        // The flag passed on tells whether the last active line that was not a directive was a
        // comment too, so the receiver can join a comment that spans several lines. Only lines
        // that begin with `# ` in the first column are reported.
        if (comment && on_comment) on_comment(line.substr(2), in_comment);
        in_comment = comment;
        if (blank_or_comment(line)) continue; // a comment names no state
        Json reply;
        try {
            reply = console.execute(substitute(console, line, level));
        } catch (const std::exception& e) {
            return fail(n, line, e.what());
        }
        if (reply.is_null()) continue;
        // A reply without an `ok` field counts as a failure. The replace handler lets invalid
        // UTF-8 be printed, where the default one would throw out of this function.
        if (!reply.value("ok", false))
            return fail(n, line, reply.dump(-1, ' ', false, Json::error_handler_t::replace));
        // Tested after each answered line, so a quit fails the run even when the line itself
        // succeeded and was the last.
        if (eng::world().quit_requested()) {
            out << "autoplay: the game quit during " << walk.name << ".txt line " << n + 1 << '\n';
            return false;
        }
    }
    if (!blocks.empty()) return fail(lines.size() - 1, lines.empty() ? "" : lines.back(), "if without end");
    return true;
}

} // namespace

// Returns an empty string when the structure is sound, otherwise the first problem with its line
// number. Unlike playing, it also looks at the branches that would be skipped, so an unknown name
// after `run` is found there too. It does not follow `run` into the other walkthrough or evaluate
// conditions.
std::string walkthrough_structure_error(const content::Walkthrough& walk) {
    const std::vector<std::string> lines = lines_of(walk.text);
    std::vector<std::pair<size_t, bool>> open_ifs; // the if's line, an else seen
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line l = classify(lines[n]);
        const std::string where = "line " + std::to_string(n + 1) + ": ";
        if (l.directive == "if") {
            if (l.argument.empty()) return where + "if without a condition";
            open_ifs.push_back({n, false});
        } else if (l.directive == "else" || l.directive == "end") {
            if (open_ifs.empty()) return where + l.directive + " without if";
            if (!l.argument.empty()) return where + l.directive + " takes nothing after it";
            if (l.directive == "else" && open_ifs.back().second) return where + "a second else";
            if (l.directive == "else") open_ifs.back().second = true;
            if (l.directive == "end") open_ifs.pop_back();
        } else if (l.directive == "run" && !content::walkthrough(l.argument)) {
            return where + "there is no walkthrough '" + l.argument + "'";
        }
    }
    if (!open_ifs.empty()) return "line " + std::to_string(open_ifs.back().first + 1) + ": if without end";
    return "";
}

bool play_walkthrough(Console& console, const content::Walkthrough& walk, int level, std::ostream& out,
                      void (*on_comment)(const std::string&, bool)) {
    return play_lines(console, walk, level, out, on_comment, 0);
}

} // namespace app
