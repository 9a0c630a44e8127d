#include "engine/random.h"

#include <algorithm>
#include <random>

namespace eng::rnd {
namespace {

std::mt19937& engine() {
    static std::mt19937 e(kDefaultSeed);
    return e;
}

} // namespace

void seed(uint32_t s) {
    engine().seed(s);
}

uint32_t next_u32() {
    return static_cast<uint32_t>(engine()());
}

int range(int lo, int hi_exclusive) {
    if (hi_exclusive <= lo) return lo;
    // Unsigned arithmetic: the span of any int pair fits in 32 bits and nothing overflows.
    uint32_t span = static_cast<uint32_t>(hi_exclusive) - static_cast<uint32_t>(lo);
    // Drawing again below 2^32 mod span removes the modulo bias.
    uint32_t reject_below = (0u - span) % span;
    uint32_t r;
    do
        r = next_u32();
    while (r < reject_below);
    return static_cast<int>(static_cast<uint32_t>(lo) + r % span);
}

float unit_from_bits(uint32_t bits) {
    return static_cast<float>(bits >> 8) / 16777215.0f;
}

float value() {
    return unit_from_bits(next_u32());
}

float range(float lo, float hi_inclusive) {
    // In double so that wide ranges neither overflow nor round past the bounds.
    double t = value();
    float r = static_cast<float>(lo + (static_cast<double>(hi_inclusive) - lo) * t);
    return std::clamp(r, std::min(lo, hi_inclusive), std::max(lo, hi_inclusive));
}

} // namespace eng::rnd
