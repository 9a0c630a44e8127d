// Easing curves for tweens: evaluate(ease, t) maps progress t in 0..1 to an
// eased 0..1 (Back and Elastic overshoot a little). Every curve gives 0 at
// t = 0 and 1 at t = 1.
#pragma once

namespace eng::tween {

enum class Ease {
    Linear,
    InQuad,
    OutQuad, // the default of new tweens
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InOutSine,
    OutElastic,
};

// t is clamped to 0..1.
float evaluate(Ease ease, float t);
const char* ease_name(Ease ease);

} // namespace eng::tween
