// Seeded, deterministic random numbers. The draws are built here from raw std::mt19937 output
// (whose sequence the C++ standard fixes), so a seed gives the same results with every standard
// library. One process-wide generator, used from the main thread.
#pragma once
#include <cstdint>

namespace eng::rnd {

// Seed used until seed() is called (the --seed option changes it), so runs repeat by default.
inline constexpr uint32_t kDefaultSeed = 12345;

void seed(uint32_t s);
uint32_t next_u32();
// Uniform integer in [lo, hi_exclusive); lo when hi_exclusive <= lo (no draw is made then).
int range(int lo, int hi_exclusive);
// Uniform float between lo and hi, both included (in either order).
float range(float lo, float hi_inclusive);
// Uniform float in [0, 1], both ends included.
float value();

// Maps 32 random bits to [0, 1] on a grid of 2^24 steps: 0 -> 0.0f, 0xFFFFFFFF -> 1.0f.
float unit_from_bits(uint32_t bits);

} // namespace eng::rnd
