// The autoplay's ledger verb takes only amounts a level can bring: every number it turns into
// whole cash or litres is range-checked first (a huge one would be undefined), and a refused
// entry leaves the account as it was.
#include <string>

#include "../game/core_test_support.h"
#include "app/console.h"

namespace {
using app::Json;

// Sends console lines to the ledger and judges it by the JSON replies, on a gameplay scene whose
// account SetUp has just opened. One test sends entries that must fail and then asks for a check
// that must still succeed; the other compares expected cash and gas before and after each accepted
// entry. Verbs are registered first because opening the account is itself a console line.
class LedgerVerb : public game_test::GameplayScene {
  protected:
    void SetUp() override {
        GameplayScene::SetUp();
        app::register_verbs();
        ASSERT_TRUE(console.execute("ledger open").value("ok", false));
    }
    app::Console console;
};

TEST_F(LedgerVerb, RefusesAmountsOutOfRangeAndKeepsTheAccount) {
    const char* refused[] = {
        "ledger sale 1e30",
        "ledger sale -1",
        "ledger sale 1e300",
        "ledger shop 1e300",
        "ledger shop -5",
        "ledger cash -99999999999",
        "ledger cash 3e9",
        "ledger gas = 1e39",
        "ledger gas 1e7",
        "ledger gas = -1e39",
        "ledger sale nan",
        "ledger cash inf",
        "ledger sale -progress.gas",
        "ledger gas",
        "ledger gas =",
        "ledger sale",
    };
    for (const char* line : refused) {
        Json r = console.execute(line);
        // The default is true, so a reply without an "ok" field fails here too.
        EXPECT_FALSE(r.value("ok", true)) << line;
        EXPECT_FALSE(r.value("error", "").empty()) << line;
    }
    Json check = console.execute("ledger check");
    EXPECT_TRUE(check.value("ok", false)) << check.dump();
}

TEST_F(LedgerVerb, AmountsInRangeChangeTheAccountByTheGamesRules) {
    // The cash and gas are changes, not totals: a sale of 20.7 counts 20 whole litres, so cash
    // grows by 20 * 5 + 2 = 102 and gas falls by 20.
    const struct {
        const char* line;
        long long cash;
        double gas;
    } cases[] = {
        {"ledger sale 20.7", 20 * 5 + 2, -20},
        {"ledger shop 15.9", 15 + 2, 0},
        {"ledger cash -2147483647", -2147483647, 0},
        {"ledger cash 2147483647", 2147483647, 0},
        {"ledger gas -60", 0, -60},
        {"ledger gas progress.gas", 0, 200},
    };
    for (const auto& c : cases) {
        // Entries add up on one account, so each case measures from a fresh reading.
        const Json before = console.execute("ledger check");
        Json r = console.execute(c.line);
        ASSERT_TRUE(r.value("ok", false)) << c.line << " " << r.dump();
        EXPECT_EQ(r["expected_cash"].get<long long>(), before["expected_cash"].get<long long>() + c.cash)
            << c.line;
        EXPECT_DOUBLE_EQ(r["expected_gas"].get<double>(), before["expected_gas"].get<double>() + c.gas)
            << c.line;
    }
    Json set = console.execute("ledger gas = 12.5");
    EXPECT_DOUBLE_EQ(set["expected_gas"].get<double>(), 12.5);
}

} // namespace
