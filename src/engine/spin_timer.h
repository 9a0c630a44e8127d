// Limits free spins of the fortune wheel to one per wait period, across runs.
//
// ResetTimer() stores the current wall-clock time under prefs_key (seconds
// since the epoch, as a string) and makes the button not interactable. Every
// frame the countdown text shows the time left as "HH:MM:SS"; when a free spin
// becomes due the button is made interactable once (the wheel switches it off
// while it spins) and the text shows "00:00:00". No stored time, or one that
// cannot be read, means a spin is due; a time in the future counts as "just
// now" at most (the wait never exceeds wait_seconds).
#pragma once
#include <functional>
#include <string>

#include "engine/object.h"

namespace eng {

namespace ui {
class Button;
class Text;
} // namespace ui

// Wall-clock seconds since the epoch; tests and the console may replace the
// clock (nullptr restores the system clock).
double wall_clock_seconds();
void set_wall_clock(std::function<double()> clock);

class SpinTimer : public Component {
  public:
    double wait_seconds = 24 * 60 * 60;
    std::string prefs_key = "LastSpinTime";
    ui::Text* countdown_text = nullptr;
    // Shown instead of a zero countdown once the spin is due (empty: 00:00:00).
    std::string ready_text;
    ui::Button* spin_button = nullptr;
    std::function<double()> clock; // empty: wall_clock_seconds()

    void ResetTimer();
    bool is_due() const;
    double seconds_left() const; // 0 when due
    // The same, read from the store now: also right while the timer is not enabled.
    double stored_seconds_left() const;

    void on_enable() override;
    void update() override;

  private:
    double now() const;
    double last_spin() const; // read from the store; < 0: none
    double seconds_left_after(double last) const;
    void refresh(bool force_button);
    double m_last = -1.0; // read when enabled, so a damaged value is reported once
    bool m_was_due = false;
};

// "HH:MM:SS" for a number of seconds (rounded up; hours may exceed 99).
std::string format_countdown(double seconds);

} // namespace eng
