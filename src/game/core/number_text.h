// Numbers as the game writes them on screen and in the log: plain decimal,
// no group separators; floats in their shortest round-trip form (187.5, 200).
#pragma once
#include <string>

namespace game {

std::string float_text(float v);
inline std::string int_text(int v) {
    return std::to_string(v);
}

} // namespace game
