#include "game/core/number_text.h"

#include <charconv>
#include <cmath>

namespace game {

std::string float_text(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Plain decimal, never an exponent (1000000, 0.00001), in the fewest digits that read back as v.
    char buf[128];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    std::string s(buf, end);
    if (s == "-0") s = "0";
    return s;
}

} // namespace game
