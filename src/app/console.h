// The automation console: one command a line in, one JSON object a line out.
// Verbs and state fields are registered by the modules that own them; see
// docs/automation.md for the protocol.
#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace app {

using Json = nlohmann::json;

// Thrown by a verb to answer {"ok":false,"error":...}.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The parts of one `state` section that the paths being looked up name, below
// the section's key: for "cars.0.demand" and "cars.0.at_barrier" the section
// "cars" is asked for "0.demand" and "0.at_barrier". A provider may build only
// those; whatever it builds beyond them is harmless.
class StateFields {
  public:
    StateFields() = default; // everything
    explicit StateFields(std::vector<std::string> paths);
    // The whole section (or the whole of this part) is wanted.
    bool all() const { return m_all; }
    // The field (or array index, as a number) is wanted, in part or whole.
    bool wants(const std::string& field) const;
    bool wants(size_t index) const { return wants(std::to_string(index)); }
    // What is wanted below the field.
    StateFields operator[](const std::string& field) const;

  private:
    bool m_all = true;
    std::vector<std::string> m_paths; // relative to this part, none empty
};

// Sets j[key] to value() when `want` asks for the field.
template <class F> void put_field(Json& j, const StateFields& want, const char* key, F&& value) {
    if (want.wants(key)) j[key] = value();
}

class Console {
  public:
    // args: the words after the verb (quotes group words); rest: the raw text after the verb.
    using Verb = std::function<Json(Console&, const std::vector<std::string>& args, const std::string& rest)>;

    static void add_verb(const std::string& name, std::string usage, Verb verb);
    // A field of the `state` snapshot, computed on demand.
    static void add_state(const std::string& key, std::function<Json()> provider);
    // The same, building only the parts asked for.
    static void add_state(const std::string& key, std::function<Json(const StateFields&)> provider);

    Json execute(const std::string& line);
    // Runs every line of `in`, writing one reply per command to `out`.
    // With stop_on_failure, returns 1 at the first failed command. Input that cannot be read or
    // a line longer than kMaxLine ends the run with a failed reply and 1 in either mode.
    int run(std::istream& in, std::ostream& out, bool stop_on_failure);

    static constexpr size_t kMaxLine = 65536;
    enum class LineRead { Line, End, TooLong, Failed };
    // One line without its '\n' (the last line may lack it).
    static LineRead read_line(std::istream& in, std::string& line);

    Json state() const;
    // The snapshot's top-level fields that these dotted paths start with, and no others.
    Json state_for(const std::vector<std::string>& paths) const;
    // Evaluates "PATH OP VALUE [and ...]" over the state snapshot.
    bool evaluate(const std::string& expr, std::string* detail = nullptr) const;
    // Advances the game by whole fixed frames, whatever the time scale.
    void advance_frames(int frames);
    bool quit = false;
    // Called after every frame the console runs (the window draws it).
    std::function<void()> after_frame;

    static std::vector<std::string> split_words(const std::string& text);
    static const Json* lookup(const Json& root, const std::string& path);

  private:
    // One term of an expression: [not] PATH [OP VALUE].
    struct Term {
        bool negate = false;
        std::string path;
        std::string op; // empty: PATH alone
        Json value;
    };
    static std::vector<Term> parse_expression(const std::string& expr);
    mutable std::string m_parsed_expr; // the last expression parsed, and its terms
    mutable std::vector<Term> m_parsed;
    mutable std::vector<std::string> m_parsed_paths;

    struct Entry {
        std::string usage;
        Verb verb;
    };
    static std::map<std::string, Entry>& verbs();
    static std::map<std::string, std::function<Json(const StateFields&)>>& providers();
};

// Parses a finite number argument; throws CommandError naming `what`.
double parse_number(const std::string& text, const char* what);
// The same within [lo, hi]: every number that is converted to int or float is checked first.
double parse_number(const std::string& text, const char* what, double lo, double hi);
// A whole number within [lo, hi].
int parse_whole(const std::string& text, const char* what, int lo, int hi);

// Registers every verb the game knows (called once at start-up).
void register_verbs();
void register_core_verbs();
void register_engine_verbs();
void register_player_verbs();
void register_game_verbs();
void register_delivery_verbs();
void register_random_verbs();
void register_guidance_verbs();
void register_frontend_verbs();
void register_ads_verbs();
void register_sidejobs_verbs();
void register_shop_verbs();

} // namespace app
