// The autoplay's own account of the player's cash and fuel stock: opened from
// the store once, then changed only by what the walkthroughs say was done
// (a refuelling of so many litres, a sale at a price, a deal bought, a
// reward), by the game's rules; compared with the store at the end of every
// level. The console verb `ledger` writes it (docs/automation.md).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace app {

class Ledger {
  public:
    // The game's rules the ledger applies.
    static constexpr int kFuelRatePerLitre = 5;
    static constexpr int kTip = 2;

    struct Entry {
        std::string what;
        int64_t cash = 0; // the change
        double gas = 0.0; // the change
    };

    void open(int64_t cash, double gas);
    bool is_open() const { return m_open; }
    void add(std::string what, int64_t cash, double gas);
    // The stock set outright (a level that starts with a lowered stock).
    void set_gas(std::string what, double gas);

    int64_t cash() const { return m_cash; }
    double gas() const { return m_gas; }
    const std::vector<Entry>& entries() const { return m_entries; }
    // Entries since the last check (for a report when the store disagrees).
    std::vector<Entry> since_check() const;
    void mark_checked() { m_checked = m_entries.size(); }

    static Ledger& get();

  private:
    bool m_open = false;
    int64_t m_cash = 0;
    double m_gas = 0.0;
    std::vector<Entry> m_entries;
    size_t m_checked = 0;
};

// Registers the `ledger` verb and the `ledger` state field.
void register_ledger_verbs();

} // namespace app
