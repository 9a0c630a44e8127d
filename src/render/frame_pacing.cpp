#include "render/frame_pacing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace render {
namespace {

constexpr float kStep = 0.05f;   // scales are whole steps of 5 %
constexpr float kTooSlow = 0.9f; // of the budget, by a group's slow frames
constexpr float kRoomy = 0.6f;
constexpr float kAim = 0.75f; // where a change aims the slow frames
constexpr float kFirstStepDown = 0.75f;

float whole_steps_below(float s) {
    return std::floor(s / kStep + 1e-3f) * kStep;
}

} // namespace

void AutoScale::reset(float scale) {
    m_scale = std::clamp(scale, kMinRenderScale, 1.f);
    m_group.clear();
    m_calm = 0;
    m_settling = false;
}

float AutoScale::add_frame(float work_ms) {
    m_group.push_back(std::max(work_ms, 0.f));
    if (int(m_group.size()) < kGroup) return m_scale;
    // The group's second slowest frame: one hitch (a file save, a page
    // fault) is not the picture's cost.
    std::sort(m_group.begin(), m_group.end());
    const float slow = m_group[m_group.size() - 2];
    m_group.clear();
    if (m_settling) {
        m_settling = false;
        return m_scale;
    }
    const float was = m_scale;
    if (slow > kTooSlow * m_budget) {
        m_calm = 0;
        float fits = m_scale * std::sqrt(kAim * m_budget / slow);
        // Below full size the frame gains the stretch, a pass over the whole
        // window (as costly as a fill of the scene on software GL): a small
        // step from full size would not pay for it.
        if (m_scale >= 1.f) fits = std::min(fits, kFirstStepDown);
        m_scale = std::max(kMinRenderScale, std::min(whole_steps_below(fits), m_scale - kStep));
    } else if (slow < kRoomy * m_budget && m_scale < 1.f) {
        if (++m_calm >= kGroupsToRise) {
            m_calm = 0;
            const float up = std::min(1.f, whole_steps_below(m_scale + 2.f * kStep + 1e-3f));
            if (slow * (up / m_scale) * (up / m_scale) < kAim * m_budget) m_scale = up;
        }
    } else {
        m_calm = 0;
    }
    if (m_scale != was) m_settling = true;
    return m_scale;
}

double frame_interval_seconds(int cap_fps, int display_hz, bool in_background) {
    const int rate = cap_fps == 0 ? (display_hz > 0 ? display_hz : 60) : cap_fps;
    double interval = rate > 0 ? 1.0 / double(rate) : 0.0;
    if (in_background) interval = std::max(interval, 0.1);
    return interval;
}

std::optional<std::string> FrameTimeLog::add(double now_s, float frame_ms, float scale) {
    if (m_start < 0.0) m_start = now_s;
    m_times.push_back(frame_ms);
    m_min_scale = std::min(m_min_scale, scale);
    m_max_scale = std::max(m_max_scale, scale);
    const double span = now_s - m_start;
    if (span < m_period) return std::nullopt;
    std::vector<float> t = std::move(m_times);
    m_times.clear();
    const double mean = std::accumulate(t.begin(), t.end(), 0.0) / double(t.size());
    const size_t at = std::min(t.size() - 1, size_t(std::ceil(0.99 * double(t.size()))) - 1);
    std::nth_element(t.begin(), t.begin() + std::ptrdiff_t(at), t.end());
    const int lo = int(std::lround(m_min_scale * 100.f)), hi = int(std::lround(m_max_scale * 100.f));
    char scale_text[32];
    if (lo == hi)
        std::snprintf(scale_text, sizeof scale_text, "%d %%", hi);
    else
        std::snprintf(scale_text, sizeof scale_text, "%d-%d %%", lo, hi);
    char line[160];
    std::snprintf(line, sizeof line,
                  "Frames over %.0f s: %zu (%.0f a second), mean %.1f ms, 99th percentile %.1f ms, scale %s",
                  span, t.size(), double(t.size()) / span, mean, double(t[at]), scale_text);
    m_start = now_s;
    m_min_scale = 1.f, m_max_scale = 0.f;
    return std::string(line);
}

} // namespace render
