#include "content/station/layers.h"

#include "engine/physics/physics_world.h"

namespace content::layers {

void set_up(eng::PhysicsWorld& physics) {
    for (int other : {Ground, WalkIn, Interactable, CarExit})
        physics.ignore_layer_collision(Detector, other);
    // Walk-in triggers are for the player only, the exit for car bodies only.
    for (int l = 0; l < eng::kLayerCount; ++l) {
        if (l != Player) physics.ignore_layer_collision(WalkIn, l);
        if (l != Car) physics.ignore_layer_collision(CarExit, l);
        physics.ignore_layer_collision(CarTop, l);  // seen, never met
        physics.ignore_layer_collision(AimOnly, l); // aimed at, never met
    }
}

} // namespace content::layers
