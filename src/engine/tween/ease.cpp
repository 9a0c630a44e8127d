/*
 * Turns a tween's linear progress into eased progress, with one closed formula per curve.
 * evaluate() clamps its input and answers both ends itself, so the formulas need not hit 0 and 1
 * exactly. The three bounce curves share one helper, which is mirrored for the In form and halved
 * for the InOut form. Nothing here keeps state.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

namespace eng::tween {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f; // the usual overshoot of the Back curves

// Four parabolas of equal steepness, each later one shifted and raised so that neighbours meet at
// 1. At t = 1/2.75 the first gives 7.5625 / 7.5625 = 1, and the second, with t shifted to
// -0.5/2.75, gives 0.25 + 0.75 = 1.
float out_bounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

float evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // Exact ends, whatever rounding the formulas have.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.f - std::pow(1.f - t, 3.f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4.f * t * t * t : 1.f - 4.f * std::pow(1.f - t, 3.f);
    // Dips below 0 before it rises: t = 0.5 gives about -0.088.
    case Ease::InBack:
        return (kBack + 1.f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        float u = t - 1.f;
        return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
    }
    case Ease::InBounce:
        return 1.f - out_bounce(1.f - t);
    case Ease::OutBounce:
        return out_bounce(t);
    case Ease::InOutBounce:
        // Each half runs a whole bounce at half height: t = 0.75 gives (1 + out_bounce(0.5)) / 2,
        // about 0.883.
        return t < 0.5f ? (1.f - out_bounce(1.f - 2.f * t)) * 0.5f : (1.f + out_bounce(2.f * t - 1.f)) * 0.5f;
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.f) * 0.5f;
    // At t = 1 this formula alone would give about 1.0005; the early return above supplies the
    // exact 1.
    case Ease::OutElastic:
        return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * (2.f * kPi / 3.f)) + 1.f;
    }
    return t;
}

const char* ease_name(Ease ease) {
    switch (ease) {
    case Ease::Linear:
        return "Linear";
    case Ease::InQuad:
        return "InQuad";
    case Ease::OutQuad:
        return "OutQuad";
    case Ease::InOutQuad:
        return "InOutQuad";
    case Ease::InCubic:
        return "InCubic";
    case Ease::OutCubic:
        return "OutCubic";
    case Ease::InOutCubic:
        return "InOutCubic";
    case Ease::InBack:
        return "InBack";
    case Ease::OutBack:
        return "OutBack";
    case Ease::InBounce:
        return "InBounce";
    case Ease::OutBounce:
        return "OutBounce";
    case Ease::InOutBounce:
        return "InOutBounce";
    case Ease::InOutSine:
        return "InOutSine";
    case Ease::OutElastic:
        return "OutElastic";
    }
    return "?";
}

} // namespace eng::tween
