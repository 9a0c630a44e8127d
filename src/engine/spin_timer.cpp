/*
 * Keeps a free-spin cooldown going across runs by saving the time of the last spin as text in
 * Prefs. Enabling the timer loads that time into m_last, and each update then works out the time
 * left from m_last and the clock, without reading the store again. A reset writes both the store
 * and m_last, so the two agree.
 */
#include "engine/spin_timer.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace eng {

namespace {
std::function<double()>& clock_override() {
    static std::function<double()> fn;
    return fn;
}
} // namespace

double wall_clock_seconds() {
    if (auto& fn = clock_override()) return fn();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void set_wall_clock(std::function<double()> clock) {
    clock_override() = std::move(clock);
}

std::string format_countdown(double seconds) {
    // Rounds up, so 59.2 shows as 00:01:00 and zero appears only when nothing is left. The 1e-9
    // stops floating-point noise such as 5.0000000001 from showing as 6.
    long long total =
        std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(std::ceil(seconds - 1e-9)) : 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return buf;
}

double SpinTimer::now() const {
    return clock ? clock() : wall_clock_seconds();
}

double SpinTimer::last_spin() const {
    std::string s = Prefs::get().get_string(prefs_key, "");
    if (s.empty()) return -1.0;
    double v = 0;
    auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (err != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || v < 0) {
        log::error("SpinTimer: stored " + prefs_key + " '" + s + "' is not a time; a free spin is due");
        return -1.0;
    }
    return v;
}

double SpinTimer::seconds_left() const {
    return seconds_left_after(m_last);
}

double SpinTimer::stored_seconds_left() const {
    return seconds_left_after(last_spin());
}

double SpinTimer::seconds_left_after(double last) const {
    if (last < 0) return 0.0;
    double wait = std::isfinite(wait_seconds) && wait_seconds > 0 ? wait_seconds : 0.0;
    // With last 1000, wait 86400 and now 4600, 82800 seconds are left; at now 500 the sum is 86900
    // and is cut to 86400.
    double left = last + wait - now();
    // A stored time in the future (the clock was set back) never makes the wait longer.
    return std::isfinite(left) ? std::fmin(std::fmax(left, 0.0), wait) : 0.0;
}

bool SpinTimer::is_due() const {
    return seconds_left() <= 0.0;
}

void SpinTimer::refresh(bool force_button) {
    double left = seconds_left();
    bool due = left <= 0.0;
    if (countdown_text)
        countdown_text->text = due && !ready_text.empty() ? ready_text : format_countdown(left);
    if (spin_button) {
        // Enabled once when the spin falls due: the wheel disables it while it spins.
        if (due && (force_button || !m_was_due)) spin_button->interactable = true;
        if (!due) spin_button->interactable = false;
    }
    // Must come after the button code, which compares against the previous frame's value to spot
    // the moment the spin falls due.
    m_was_due = due;
}

void SpinTimer::ResetTimer() {
    double t = now();
    char buf[64];
    auto [end, err] = std::to_chars(buf, buf + sizeof buf, t, std::chars_format::fixed);
    Prefs::get().set_string(prefs_key, err == std::errc() ? std::string_view(buf, end - buf) : "0");
    // Set even if the write failed, so the countdown still restarts in this run.
    m_last = t;
    refresh(false);
}

void SpinTimer::on_enable() {
    m_last = last_spin();
    refresh(true);
}

void SpinTimer::update() {
    refresh(false);
}

} // namespace eng
