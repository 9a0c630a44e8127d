// 32-bit cash and stock arithmetic. Cash and stock saturate at the 32-bit limits: a rich player
// who earns more stays at the largest balance instead of suddenly owing a fortune, and a stock
// at the limit stays there. The stored format remains a 32-bit integer. The sums are done in
// 64 bits, where they cannot overflow, and clamped back.
//
// wrap_* keep plain two's-complement wrapping for counters where that is harmless (level
// numbers reported to analytics); none of them is ever undefined behaviour.
#pragma once
#include <cstdint>
#include <limits>

namespace game {

constexpr int32_t saturate(int64_t v) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v < lo ? lo : v > hi ? hi : v);
}
constexpr int32_t sat_add(int32_t a, int32_t b) {
    return saturate(int64_t{a} + b);
}
constexpr int32_t sat_sub(int32_t a, int32_t b) {
    return saturate(int64_t{a} - b);
}
constexpr int32_t sat_mul(int32_t a, int32_t b) {
    return saturate(int64_t{a} * b);
}

constexpr int32_t wrap_add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t wrap_sub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int32_t wrap_mul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

} // namespace game
