// Physics layers of the station and which of them meet. Interaction rays see
// only Interactable; car front detectors see cars, people, barriers and the
// player, never the ground, the walk-in triggers or the exit.
#pragma once
#include <cstdint>

#include "engine/physics/layers.h"

namespace eng {
class PhysicsWorld;
}

namespace content::layers {

inline constexpr int Default = 0;      // walls, props, walking characters
inline constexpr int Interactable = 8; // nozzles, fuel caps, buttons
inline constexpr int Car = 9;          // car bodies
inline constexpr int Detector = 10;    // car front detectors
inline constexpr int Player = 11;
inline constexpr int WalkIn = 12;  // walk-in triggers on the forecourt
inline constexpr int Ground = 13;  // ground, road, forecourt, islands
inline constexpr int CarExit = 14; // the exit trigger at the end of the car paths
inline constexpr int Barrier = 15; // lane barriers

inline constexpr uint32_t kInteractionMask = eng::layer_bit(Interactable);

// Sets the layer matrix of the physics world (idempotent).
void set_up(eng::PhysicsWorld& physics);

} // namespace content::layers
