// Physics layers of the station and which of them meet. Interaction rays
// focus Interactable and stop at what hides it (kViewBlockingMask); car front detectors see cars, people,
// barriers and the player, never the ground, the walk-in triggers or the exit.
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
inline constexpr int CarTop =
    17; // the space over a car's body up to its roof: touches nothing (16 is the dirt spots')
inline constexpr int AimOnly = 18; // interactables the player aims at but walks past: fuel caps, hung nozzles

inline constexpr uint32_t kInteractionMask = eng::layer_bit(Interactable) | eng::layer_bit(AimOnly);
// What hides an interactable from the player's view: everything solid but the
// player's own body.
inline constexpr uint32_t kViewBlockingMask =
    eng::layer_bit(Default) | eng::layer_bit(Car) | eng::layer_bit(Ground) | eng::layer_bit(Barrier);
// The space over a car's body: a view into it through one of the car's sides
// is a view across the car, and nothing is taken there.
inline constexpr uint32_t kAcrossMask = eng::layer_bit(CarTop);

// Sets the layer matrix of the physics world (idempotent).
void set_up(eng::PhysicsWorld& physics);

} // namespace content::layers
