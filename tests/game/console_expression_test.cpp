// Expressions of `expect` and `until`: every malformed one fails before any
// frame runs, quoted values are texts, and only the state fields an
// expression names are computed.
#include <gtest/gtest.h>

#include "app/console.h"
#include "core_test_support.h"

namespace {
using app::Json;

// The fields stay registered for the whole test program: they use no fixture.
Json probe;
// Count how often each registered state function runs, which shows whether an expression computed
// a field it did not name.
int probe_calls = 0, other_calls = 0;

class ConsoleExpressions : public game_test::Fresh {
  protected:
    void SetUp() override {
        Fresh::SetUp();
        app::register_verbs();
        // The globals outlive each test, so the value and both counters start afresh here.
        probe = Json::object();
        probe_calls = other_calls = 0;
        // Returns the value of probe at the time of the call, so a test can assign probe after the
        // registration.
        app::Console::add_state("expr_probe", [] {
            ++probe_calls;
            return probe;
        });
        app::Console::add_state("expr_other", [] {
            ++other_calls;
            return Json{{"n", 1}};
        });
    }
    app::Console console;
};

TEST_F(ConsoleExpressions, MalformedExpressionsFailWithAReason) {
    struct Case {
        const char* expr;
        const char* error;
    };
    // The second text only has to occur somewhere in the reported error, so a case may give just
    // the start of a longer message.
    const Case cases[] = {
        {"frame >= 0 and", "ends after 'and'"},
        {"and", "expected a state field but found 'and'"},
        {"== 3", "expected a state field but found '=='"},
        {"not", "ends after 'not'"},
        {"frame ==", "missing value after '=='"},
        {"frame 3", "expected 'and' but found '3'"},
        {"frame == 0 or frame == 1", "expected 'and' but found 'or'"},
        {"\"frame\" == 0", "expected a state field"},
        {"frame == \"0", "unterminated quote"},
        {"", "empty expression"},
    };
    for (const Case& c : cases) {
        for (const std::string verb : {"expect ", "until "}) {
            const Json r = console.execute(verb + c.expr);
            // The default of true makes a reply without an "ok" field fail the test; where success
            // is expected, the default is false for the same reason.
            EXPECT_FALSE(r.value("ok", true)) << verb << c.expr;
            EXPECT_NE(r.value("error", "").find(c.error), std::string::npos) << verb << c.expr << ": " << r;
        }
    }
    // Ten expressions went through both verbs, and none of these twenty commands may have advanced
    // the game.
    EXPECT_EQ(w().time().frame_count, 0) << "a bad `until` must not run frames";
    EXPECT_FALSE(console.execute("until frame >= 0 and timeout 1").value("ok", true));
    // The probe is an empty object here, so the field does not exist; `not` on a missing field
    // holds and is no error.
    EXPECT_TRUE(console.execute("expect frame >= 0 and not expr_probe.missing").value("ok", false));
}

TEST_F(ConsoleExpressions, QuotedValuesAreTexts) {
    // The text and the number have the same digits, so the cases below differ only in the type of
    // the value. A text and a number are unequal, which makes != true for them.
    probe = Json{{"text", "100"}, {"number", 100}, {"words", "two words"}, {"flag", true}};
    struct Case {
        const char* expr;
        bool holds;
    };
    const Case cases[] = {
        {"expr_probe.text == \"100\"", true},         // a quoted number is a text
        {"expr_probe.text == \"\\\"100\\\"\"", true}, // the older, doubly quoted form
        {"expr_probe.text == 100", false},            // a bare number is a number
        {"expr_probe.number == 100", true},
        {"expr_probe.number == \"100\"", false},
        {"expr_probe.number != \"100\"", true},
        {"expr_probe.words == \"two words\"", true},
        {"expr_probe.words contains words", true}, // a bare word that is not JSON is a text
        {"expr_probe.flag == true", true},
        {"expr_probe.flag == \"true\"", false},
        {"expr_probe.text contains \"10\"", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(console.evaluate(c.expr), c.holds) << c.expr;
}

TEST_F(ConsoleExpressions, OnlyTheFieldsNamedAreComputed) {
    probe = Json{{"n", 2}};
    std::string detail;
    // Two of the three terms name expr_probe, yet its function may run only once.
    EXPECT_TRUE(console.evaluate("expr_probe.n == 2 and frame == 0 and not expr_probe.gone", &detail));
    EXPECT_EQ(probe_calls, 1) << "one snapshot per evaluation";
    EXPECT_EQ(other_calls, 0);
    // Every term adds its actual value and a closing "; ", the last one included, and a missing
    // field is named as such.
    EXPECT_EQ(detail, "expr_probe.n is 2; frame is 0; expr_probe.gone is missing; ");

    // A path after `state` computes just the field it starts with, so only the other counter
    // moves.
    const Json one = console.execute("state expr_other.n");
    EXPECT_EQ(one.value("value", Json()), 1);
    EXPECT_EQ(probe_calls, 1);

    // Without a path every registered field is computed, which raises both counters from 1 to 2.
    const Json all = console.execute("state");
    EXPECT_EQ(probe_calls, 2);
    EXPECT_EQ(other_calls, 2);
    for (const char* key :
         {"scene", "scene_name", "frame", "time", "unscaled_time", "time_scale", "expr_probe"})
        EXPECT_TRUE(all["state"].contains(key)) << key;
}

} // namespace
