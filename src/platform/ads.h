// The two advertising services, offline. Each keeps which formats are
// loaded; loading succeeds at once (unless a test switches the fill off),
// showing consumes the loaded ad and is logged, and a rewarded video reports
// its reward at once, so the game's reward paths run as with a real service.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform::ads {

enum class Format { Banner, Interstitial, Rewarded, AppOpen, Native };
const char* format_name(Format f);

struct Reward {
    double amount = 1;
    std::string type = "Reward";
};

class Service {
  public:
    // The first service (all five formats) and the second (interstitial and rewarded).
    static Service& primary();
    static Service& secondary();

    // Completes at once offline (with `ok` false when the service is switched off).
    void initialize(const std::string& app_or_game_id, const std::function<void(bool ok)>& done);
    bool initialized() const { return m_initialized; }

    // done(ok, message): ok false when there is no fill.
    void load(Format f, const std::string& unit_id,
              const std::function<void(bool ok, const std::string&)>& done = {});
    bool is_loaded(Format f) const;
    void destroy(Format f);

    // Shows a loaded ad and consumes it. A rewarded video calls on_earned
    // before on_closed; completed tells whether it was watched to the end.
    // Returns false (and calls nothing) when no ad of the format is loaded.
    bool show(Format f, const std::function<void(const Reward&)>& on_earned = {},
              const std::function<void(bool completed)>& on_closed = {});

    // ---- offline switches and records (tests, console)
    void set_enabled(bool enabled) { m_enabled = enabled; } // false: initialisation fails
    void set_fill(bool fill) { m_fill = fill; }             // false: loads fail ("No fill")
    const std::vector<std::string>& shown() const { return m_shown; }
    int loads(Format f) const;
    void reset(); // back to a fresh, uninitialised service

  private:
    explicit Service(std::string name) : m_name(std::move(name)) {}
    std::string m_name;
    bool m_enabled = true;
    bool m_fill = true;
    bool m_initialized = false;
    bool m_loaded[5] = {};
    int m_loads[5] = {};
    std::vector<std::string> m_shown;
};

} // namespace platform::ads
