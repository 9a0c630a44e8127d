// The physics layer of the dirt spots on a dirty car: the washer's spray
// sees spots and car bodies (a body in front hides the spots behind it); the
// interaction ray does not see spots.
#pragma once
#include <cstdint>

#include "content/station/layers.h"

namespace content::layers {

inline constexpr int Dirt = 16;
inline constexpr uint32_t kSprayMask = eng::layer_bit(Dirt) | eng::layer_bit(Car);

} // namespace content::layers
