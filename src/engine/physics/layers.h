// Physics layers: every object has a layer (GameObject::layer, 0..31); queries
// and the layer matrix of PhysicsWorld select layers with 32-bit masks.
#pragma once
#include <cstdint>
#include <initializer_list>

namespace eng {

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr int kLayerCount = 32;

// The bit of one layer; a layer outside 0..31 counts as layer 0.
constexpr uint32_t layer_bit(int layer) {
    return layer >= 0 && layer < kLayerCount ? 1u << layer : 1u;
}

// layer_mask({0, 8}) selects layers 0 and 8.
constexpr uint32_t layer_mask(std::initializer_list<int> layers) {
    uint32_t m = 0;
    for (int l : layers)
        m |= layer_bit(l);
    return m;
}

} // namespace eng
