// How the window keeps its frames in time: the automatic render scale, the
// frame cap's waiting interval, and the frame-time summary for the log.
// Plain arithmetic on measured times, no GL.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace render {

inline constexpr float kMinRenderScale = 0.5f;

// Chooses the scene's render scale from the time frames take, so they stay
// within `budget_ms`. The cost of a frame is taken as mostly proportional
// to its pixels (scale squared). It looks at groups of frames: a group whose
// slowest frames pass the budget lowers the scale at once, enough to bring
// them back under it; the scale rises a step only after several groups in a
// row with wide room, and only when the step would still leave room. The
// gap between the two thresholds keeps it from going back and forth.
class AutoScale {
  public:
    explicit AutoScale(float budget_ms = 1000.f / 60.f) : m_budget(budget_ms) {}
    void set_budget(float budget_ms) { m_budget = budget_ms; }
    float budget() const { return m_budget; }
    // One frame's work (not counting any wait for the display) at the scale
    // in use; returns the scale for the next frame.
    float add_frame(float work_ms);
    float scale() const { return m_scale; }
    void reset(float scale = 1.f);

    static constexpr int kGroup = 20;       // frames per judgement
    static constexpr int kGroupsToRise = 4; // calm groups before a step up

  private:
    float m_budget;
    float m_scale = 1.f;
    std::vector<float> m_group;
    int m_calm = 0;
    bool m_settling = false; // the first group after a change is not judged
};

// The wait between frames for a frame cap of `cap_fps` (0 = the display's
// rate, -1 = unlimited) on a display of `display_hz` (0 when unknown: 60),
// with the window minimized or out of focus drawing at most 10 a second.
// Zero means no wait.
double frame_interval_seconds(int cap_fps, int display_hz, bool in_background);

// Frame times over a stretch of play, summarised every `period_s` seconds
// as one log line: the mean, the 99th percentile and the scale in use.
class FrameTimeLog {
  public:
    explicit FrameTimeLog(double period_s = 10.0) : m_period(period_s) {}
    // One frame's time at `now_s` (any steady clock); returns the log line
    // when a period has passed since the last one.
    std::optional<std::string> add(double now_s, float frame_ms, float scale);

  private:
    double m_period;
    double m_start = -1.0;
    std::vector<float> m_times;
    float m_min_scale = 1.f, m_max_scale = 0.f;
};

} // namespace render
