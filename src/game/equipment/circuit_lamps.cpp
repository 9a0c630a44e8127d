/*
 * Turns a power box's lamps back on once the shared restorer has filled while aimed at its
 * cabinet. Enabling hands over this box's sparks, and late_update polls until the repair, which
 * happens once.
 */
#include "game/equipment/circuit_lamps.h"

#include "engine/graphics/mesh_renderer.h"
#include "game/equipment/light_restorer.h"

namespace game {

void CircuitLamps::on_enable() {
    // The restorer sparks only for the box being worked on.
    if (restorer && !restored) restorer->particles = sparks;
}

void CircuitLamps::late_update() {
    if (restored || !restorer || !restorer->filled || !restorer->hit) return;
    // A restorer filled at another box must not light this circuit.
    if (!cabinet || restorer->hit->game_object != cabinet.get()) return;
    restored = true;
    for (auto& l : lamps)
        if (l) {
            l->intensity = 1.f;
            l->set_enabled(true);
        }
    if (warningLamp)
        if (auto* m = warningLamp->get_component<eng::MeshRenderer>()) m->colour = restoredColour;
}

} // namespace game
