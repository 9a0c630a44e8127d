/*
 * Turns the listed objects about their local axes, skipping empty references.
 */
#include "game/player/rotator.h"

namespace game {

void Rotator::update() {
    if (!check) return;
    for (auto& t : tire)
        if (t) t->transform.rotate_local({xAngle, yAngle, zAngle});
}

} // namespace game
