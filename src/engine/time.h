// Frame timing. Scaled values stop when the time scale is 0 (pause).
#pragma once
#include <cstdint>

namespace eng {

struct Time {
    float time_scale = 1.f;
    float delta_time = 0.f;          // scaled frame time
    float unscaled_delta_time = 0.f; // real frame time
    double time = 0.0;               // scaled time since start
    double unscaled_time = 0.0;      // unscaled time since start
    uint64_t frame_count = 0;        // frames started so far (1 during the first frame)
};

// eng::time() and eng::set_time_scale() are in world.h.

} // namespace eng
