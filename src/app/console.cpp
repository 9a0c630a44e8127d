/*
 * Turns lines of text into game commands and JSON replies. Verbs and state providers sit in two
 * process-wide registries, so they must be registered before a line or an expression can use them,
 * and every Console sees the same set. A line goes from run through read_line to execute, which
 * splits it into words, calls the verb and wraps the result or the exception as one JSON object.
 * Expressions take a second path: evaluate parses them into terms, builds just the state sections
 * those terms name, and looks each path up in that small snapshot. Errors travel as exceptions up
 * to execute, which makes them failed replies.
 */
#include "app/console.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>

#include "engine/log.h"
#include "engine/world.h"

namespace app {

// The whole text must be the number: from_chars skips no leading blanks and stops at the first
// foreign character, so "12abc" fails because p does not reach the end. Empty text and overflow
// such as "1e999" fail through ec. The finite check is needed because from_chars also accepts
// "inf" and "nan".
double parse_number(const std::string& text, const char* what) {
    double v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v))
        throw CommandError("'" + text + "' is not " + what);
    return v;
}

namespace {
// Used in error texts only. to_chars without a precision gives the shortest form that reads back
// as the same double, so 0.5 and 10 print as "(0.5 to 10)"; 32 characters hold any such double.
std::string range_text(double lo, double hi) {
    auto num = [](double v) {
        char buf[32];
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, ec == std::errc() ? p : buf);
    };
    return "(" + num(lo) + " to " + num(hi) + ")";
}
} // namespace

// Checked before any conversion: a double out of range converted to int or float is undefined.
double parse_number(const std::string& text, const char* what, double lo, double hi) {
    double v = parse_number(text, what);
    if (v < lo || v > hi)
        throw CommandError("'" + text + "' is out of range for " + what + " " + range_text(lo, hi));
    return v;
}

// The range is checked before the cast, so the conversion to int is always defined. Any spelling
// of a whole value passes: "3.0" gives 3 and "1e2" gives 100, while "2.5" is refused.
int parse_whole(const std::string& text, const char* what, int lo, int hi) {
    double v = parse_number(text, what, lo, hi);
    if (v != std::floor(v)) throw CommandError("'" + text + "' is not a whole number (" + what + ")");
    return static_cast<int>(v);
}

// A function-local static is built on first use, so a registration made during static
// initialisation of another source file still finds a live map. The map is ordered, which is why
// `help` lists the verbs by name.
std::map<std::string, Console::Entry>& Console::verbs() {
    static std::map<std::string, Entry> v;
    return v;
}

std::map<std::string, std::function<Json(const StateFields&)>>& Console::providers() {
    static std::map<std::string, std::function<Json(const StateFields&)>> p;
    return p;
}

// One empty path means the whole part is wanted and makes the others redundant, so they are
// dropped; this keeps m_paths free of empty entries. An empty list is the opposite case: m_all
// stays false and nothing is wanted.
StateFields::StateFields(std::vector<std::string> paths) : m_all(false) {
    for (auto& p : paths) {
        if (p.empty()) {
            m_all = true;
            m_paths.clear();
            return;
        }
        m_paths.push_back(std::move(p));
    }
}

// A path matches only at a dot or at its end: with "cars.0.demand" the field "cars" is wanted, but
// "car" is not, because the character after the prefix is 's'.
bool StateFields::wants(const std::string& field) const {
    if (m_all) return true;
    for (const std::string& p : m_paths)
        if (p.compare(0, field.size(), field) == 0 && (p.size() == field.size() || p[field.size()] == '.'))
            return true;
    return false;
}

// Strips the field from each path that goes through it. With "0.demand" and "1.name", asking for
// "0" leaves "demand". A path that ends at the field becomes an empty one, which the constructor
// reads as everything below.
StateFields StateFields::operator[](const std::string& field) const {
    if (m_all) return {};
    std::vector<std::string> below;
    for (const std::string& p : m_paths)
        if (p.compare(0, field.size(), field) == 0) {
            if (p.size() == field.size())
                below.emplace_back();
            else if (p[field.size()] == '.')
                below.push_back(p.substr(field.size() + 1));
        }
    return StateFields(std::move(below));
}

// Registering a name again replaces the earlier entry.
void Console::add_verb(const std::string& name, std::string usage, Verb verb) {
    verbs()[name] = Entry{std::move(usage), std::move(verb)};
}

void Console::add_state(const std::string& key, std::function<Json()> provider) {
    // The wrapper ignores which fields are wanted, so this kind of provider builds its whole
    // section even when one path is looked up.
    providers()[key] = [provider = std::move(provider)](const StateFields&) { return provider(); };
}

void Console::add_state(const std::string& key, std::function<Json(const StateFields&)> provider) {
    providers()[key] = std::move(provider);
}

// Quotes may start or end inside a word: a"b c"d is the single word "ab cd". A backslash escapes
// the next character only within quotes; elsewhere it is an ordinary character.
std::vector<std::string> Console::split_words(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    bool in_quotes = false, have = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_quotes) {
            if (c == '\\' && i + 1 < text.size())
                cur += text[++i];
            else if (c == '"')
                in_quotes = false;
            else
                cur += c;
        } else if (c == '"') {
            // Setting `have` at the opening quote is what lets "" produce an empty word; otherwise
            // it would vanish and shift the arguments after it.
            in_quotes = have = true;
        } else if (c == ' ' || c == '\t') {
            if (have) out.push_back(cur), cur.clear(), have = false;
        } else {
            cur += c;
            have = true;
        }
    }
    if (in_quotes) throw CommandError("unterminated quote");
    if (have) out.push_back(cur);
    return out;
}

namespace {

// The fields every snapshot has, computed here rather than by a provider.
const char* const kBuiltinFields[] = {"scene", "scene_name", "frame", "time", "unscaled_time", "time_scale"};

// The last return answers for any key not tested above, so call this only with names from
// kBuiltinFields. Without an active scene the index is -1 and the name is empty.
Json builtin_field(const std::string& key) {
    eng::World& w = eng::world();
    const eng::Time& t = w.time();
    eng::Scene* scene = w.active_scene();
    if (key == "scene") return scene ? scene->build_index() : -1;
    if (key == "scene_name") return scene ? scene->name() : "";
    if (key == "frame") return t.frame_count;
    if (key == "time") return t.time;
    if (key == "unscaled_time") return t.unscaled_time;
    return t.time_scale;
}

// A provider that throws spoils its own section only: the section becomes {"error": ...} and the
// rest of the snapshot is still built. A path into the failed section then normally reads as
// missing.
Json provided(const std::function<Json(const StateFields&)>& fn, const StateFields& fields) {
    try {
        return fn(fields);
    } catch (const std::exception& e) {
        return Json{{"error", e.what()}};
    }
}

// The top-level field a dotted path starts with: "hud" for "hud.texts.cash.0".
std::string top_field(const std::string& path) {
    return path.substr(0, path.find('.'));
}

} // namespace

Json Console::state() const {
    Json s;
    for (const char* key : kBuiltinFields)
        s[key] = builtin_field(key);
    for (auto& [key, fn] : providers())
        s[key] = provided(fn, StateFields{});
    return s;
}

Json Console::state_for(const std::vector<std::string>& paths) const {
    Json s = Json::object();
    for (const std::string& path : paths) {
        const std::string key = top_field(path);
        // The first path of a section already gathered what all the other paths want from it, so
        // later ones have nothing to add. A section nobody provides is left out, and lookup
        // reports it as missing.
        if (s.contains(key)) continue;
        if (std::find(std::begin(kBuiltinFields), std::end(kBuiltinFields), key) !=
            std::end(kBuiltinFields)) {
            s[key] = builtin_field(key);
        } else if (auto it = providers().find(key); it != providers().end()) {
            // Everything the paths ask of this section, below its key.
            std::vector<std::string> below;
            // For "cars.0.demand" and "cars.1" this collects "0.demand" and "1". A path that is
            // just the key adds an empty string, which asks for the whole section.
            for (const std::string& p : paths)
                if (top_field(p) == key)
                    below.push_back(p.size() > key.size() ? p.substr(key.size() + 1) : "");
            s[key] = provided(it->second, StateFields(std::move(below)));
        }
    }
    return s;
}

// Dotted path into JSON: "hud.cash", "cars.0.demand".
const Json* Console::lookup(const Json& root, const std::string& path) {
    const Json* cur = &root;
    size_t start = 0;
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!part.empty()) {
            if (cur->is_object()) {
                auto it = cur->find(part);
                if (it == cur->end()) return nullptr;
                cur = &*it;
            } else if (cur->is_array()) {
                char* end = nullptr;
                unsigned long idx = std::strtoul(part.c_str(), &end, 10);
                // The part must be a number to its last character. A negative one wraps to a huge
                // unsigned value and fails the size test.
                if (*end || idx >= cur->size()) return nullptr;
                cur = &(*cur)[idx];
            } else {
                return nullptr;
            }
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return cur;
}

namespace {

// A word of an expression; `quoted` when any part of it was in double quotes.
struct ExprWord {
    std::string text;
    bool quoted = false;
};

// Splits by the same rules as Console::split_words but remembers the quotes, so that a quoted
// "and", "not" or "==" can be told from the keyword.
std::vector<ExprWord> expression_words(const std::string& text) {
    std::vector<ExprWord> out;
    ExprWord cur;
    bool in_quotes = false, have = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_quotes) {
            if (c == '\\' && i + 1 < text.size())
                cur.text += text[++i];
            else if (c == '"')
                in_quotes = false;
            else
                cur.text += c;
        } else if (c == '"') {
            in_quotes = have = cur.quoted = true;
        } else if (c == ' ' || c == '\t') {
            if (have) out.push_back(std::move(cur));
            // The moved-from word has no dependable content, and `quoted` must not leak into the
            // next word.
            cur = {};
            have = false;
        } else {
            cur.text += c;
            have = true;
        }
    }
    if (in_quotes) throw CommandError("unterminated quote");
    if (have) out.push_back(std::move(cur));
    return out;
}

// A quoted value is a text, whatever it looks like ("100" is not a number);
// a quoted JSON string ("\"100\"") is read as that string. A bare word is
// JSON (12, 2.5, true, null) when it parses, else a text.
Json parse_value(const ExprWord& w) {
    if (w.quoted) {
        if (w.text.size() >= 2 && w.text.front() == '"' && w.text.back() == '"') {
            try {
                Json j = Json::parse(w.text);
                if (j.is_string()) return j;
            } catch (...) {
            }
        }
        return Json(w.text);
    }
    try {
        return Json::parse(w.text);
    } catch (...) {
        return Json(w.text);
    }
}

const char* const kOps[] = {"==", "!=", "<", "<=", ">", ">=", "contains"};

// Operators are recognised as whole words only, so they need blanks around them: "hud.cash >= 5",
// not "hud.cash>=5".
bool is_op(const std::string& w) {
    return std::find(std::begin(kOps), std::end(kOps), w) != std::end(kOps);
}

} // namespace

// Terms joined by "and": [not ...] PATH [OP VALUE]. Every mistake is reported
// before anything is evaluated.
std::vector<Console::Term> Console::parse_expression(const std::string& expr) {
    std::vector<ExprWord> words = expression_words(expr);
    if (words.empty()) throw CommandError("empty expression");
    std::vector<Term> terms;
    size_t i = 0;
    while (true) {
        Term t;
        // Each "not" flips the flag, so two cancel out.
        while (i < words.size() && !words[i].quoted && words[i].text == "not") {
            t.negate = !t.negate;
            if (++i >= words.size()) throw CommandError("expression ends after 'not'");
        }
        // The index is in range here: the list was checked for emptiness, and the steps past "not"
        // and "and" each check that a word follows.
        const ExprWord& path = words[i++];
        if (path.quoted || path.text.empty() || is_op(path.text) || path.text == "and" || path.text == "not")
            throw CommandError("expected a state field but found '" + path.text + "'");
        t.path = path.text;
        if (i < words.size() && !words[i].quoted && is_op(words[i].text)) {
            t.op = words[i++].text;
            if (i >= words.size()) throw CommandError("missing value after '" + t.op + "'");
            // The word after an operator is taken as the value whatever it is, so even a bare
            // "and" is compared as text there.
            t.value = parse_value(words[i++]);
        }
        terms.push_back(std::move(t));
        if (i >= words.size()) break;
        if (words[i].quoted || words[i].text != "and")
            throw CommandError("expected 'and' but found '" + words[i].text + "'");
        if (++i >= words.size()) throw CommandError("expression ends after 'and'");
    }
    return terms;
}

// Decides a term that has no operator. Strings and containers count as true when not empty, so the
// texts "0" and "false" are true.
static bool truthy(const Json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) return !v.get<std::string>().empty();
    if (v.is_null()) return false;
    return !v.empty();
}

// Two numbers are compared as doubles with some slack. Other pairs use JSON equality, so the
// number 5 does not equal the text "5", and ordering them throws.
static bool compare(const Json& a, const std::string& op, const Json& b) {
    if (op == "contains") {
        if (a.is_string() && b.is_string())
            return a.get<std::string>().find(b.get<std::string>()) != std::string::npos;
        if (a.is_array())
            for (auto& e : a)
                if (e == b ||
                    (e.is_string() && b.is_string() && e.get<std::string>() == b.get<std::string>()))
                    return true;
        if (a.is_object() && b.is_string()) return a.contains(b.get<std::string>());
        return false;
    }
    if (a.is_number() && b.is_number()) {
        double x = a.get<double>(), y = b.get<double>();
        // The tolerance is relative above 1 and absolute below: against 1000 a difference of up to
        // 0.1 counts as equal, against 0.5 only 0.0001. "!=" is the exact negation, so the two
        // never agree.
        if (op == "==") return std::abs(x - y) <= 1e-4 * std::max(1.0, std::abs(y));
        if (op == "!=") return !(std::abs(x - y) <= 1e-4 * std::max(1.0, std::abs(y)));
        if (op == "<") return x < y;
        if (op == "<=") return x <= y + 1e-9;
        if (op == ">") return x > y;
        if (op == ">=") return x >= y - 1e-9;
    }
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    throw CommandError("cannot compare with '" + op + "'");
}

bool Console::evaluate(const std::string& expr, std::string* detail) const {
    // `until` asks again every frame: parse once, and build only the fields named.
    if (expr != m_parsed_expr || m_parsed.empty()) {
        // parse_expression may throw, and it does so before the cache is touched, so the stored
        // text and terms keep matching. The emptiness test above also forces an empty first
        // expression to be parsed and refused, although it equals the initial m_parsed_expr.
        m_parsed = parse_expression(expr);
        m_parsed_expr = expr;
        m_parsed_paths.clear();
        for (const Term& t : m_parsed)
            m_parsed_paths.push_back(t.path);
    }
    const Json s = state_for(m_parsed_paths);
    std::string report;
    bool all = true;
    for (const Term& t : m_parsed) {
        const Json* v = lookup(s, t.path);
        // A missing field makes the term false without comparing, so an operator that does not
        // suit the type goes unnoticed until the field exists.
        bool result = t.op.empty() ? v && truthy(*v) : v && compare(*v, t.op, t.value);
        if (detail) report += t.path + " is " + (v ? v->dump() : "missing") + "; ";
        // Negation comes after the missing case, so "not hud.cash" holds when the field is absent.
        if (t.negate) result = !result;
        // Every term is looked at even after one has failed, so `detail` reports all the values.
        all = all && result;
    }
    if (detail) *detail = report;
    return all;
}

// Stops early once the game asks to quit; after_frame still runs for the frame in which that
// happened.
void Console::advance_frames(int frames) {
    eng::World& w = eng::world();
    for (int i = 0; i < frames && !w.quit_requested(); ++i) {
        w.step(w.fixed_step);
        if (after_frame) after_frame();
    }
}

// Returns null only for a blank or comment line, and run relies on that to print nothing. A verb
// that itself returns null is answered with {"value": null, "ok": true}.
Json Console::execute(const std::string& raw) {
    std::string line = raw;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) return nullptr;
    line = line.substr(first);
    if (line[0] == '#') return nullptr;
    size_t sp = line.find_first_of(" \t");
    std::string verb = line.substr(0, sp);
    // Trailing blanks were removed above, so a blank found here always has a word after it and the
    // inner search cannot come back empty.
    std::string rest = sp == std::string::npos ? "" : line.substr(line.find_first_not_of(" \t", sp));
    Json reply;
    try {
        if (verb == "help") {
            Json list = Json::array();
            for (auto& [name, e] : verbs())
                list.push_back(e.usage);
            return Json{{"ok", true}, {"cmd", "help"}, {"commands", list}};
        }
        auto it = verbs().find(verb);
        if (it == verbs().end()) throw CommandError("unknown command '" + verb + "' (try 'help')");
        std::vector<std::string> args = split_words(rest);
        reply = it->second.verb(*this, args, rest);
        // Done inside the try so that an exception raised here also becomes a failed reply, and
        // before the reply goes out so that the next command sees the result.
        eng::world().flush(); // destroys and scene loads a command asked for
        // A verb may return a bare value, which is wrapped, and may set "ok" to false itself to
        // report failure without throwing.
        if (!reply.is_object()) reply = Json{{"value", reply}};
        if (!reply.contains("ok")) reply["ok"] = true;
    } catch (const std::exception& e) {
        reply = Json{{"ok", false}, {"error", e.what()}};
    }
    reply["cmd"] = verb;
    return reply;
}

// Reads the stream buffer directly so that the length can be limited while reading. A line of
// exactly kMaxLine characters passes; one more gives TooLong. A '\r' stays in the line and is
// removed by execute.
Console::LineRead Console::read_line(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buf = in.rdbuf();
    if (!buf) return LineRead::Failed;
    for (;;) {
        int c;
        try {
            c = buf->sbumpc();
        } catch (...) {
            // The istream functions would turn an exception from the buffer into badbit; calling
            // the buffer directly bypasses that, so it is caught here.
            return LineRead::Failed;
        }
        if (c == std::char_traits<char>::eof()) {
            // A folder opens as a stream that cannot be read; a plain end of input is fine.
            if (in.rdstate() & std::ios::badbit) return LineRead::Failed;
            in.setstate(std::ios::eofbit);
            // Text before the end of input counts as a last line; the following call then returns
            // End.
            return line.empty() ? LineRead::End : LineRead::Line;
        }
        if (c == '\n') return LineRead::Line;
        if (line.size() >= kMaxLine) return LineRead::TooLong;
        line += static_cast<char>(c);
    }
}

int Console::run(std::istream& in, std::ostream& out, bool stop_on_failure) {
    std::string line;
    int lineno = 0;
    while (!quit) {
        LineRead got = read_line(in, line);
        if (got == LineRead::End) break;
        // Blank and comment lines are counted too, so the number in a reply matches the line in
        // the script.
        ++lineno;
        if (got != LineRead::Line) {
            // Not a stream of commands (a device, an endless line): stop instead of growing.
            Json reply = {{"ok", false},
                          {"error", got == LineRead::TooLong
                                        ? "line " + std::to_string(lineno) + " is longer than " +
                                              std::to_string(kMaxLine) + " characters"
                                        : "the input cannot be read"}};
            if (stop_on_failure) reply["line"] = lineno;
            out << reply.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
            return 1;
        }
        Json reply = execute(line);
        if (reply.is_null()) continue;
        if (stop_on_failure) reply["line"] = lineno;
        // The dump is compact, keeping each reply on one line, and replaces invalid UTF-8 instead
        // of throwing. Flushing lets a program at the other end of a pipe read the answer before
        // it sends the next command.
        out << reply.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
        if (stop_on_failure && !reply.value("ok", false)) return 1;
        // Tested after the reply is written, so the command that ends the game is still answered,
        // and a failure under stop_on_failure still returns 1.
        if (eng::world().quit_requested()) break;
    }
    return 0;
}

} // namespace app
