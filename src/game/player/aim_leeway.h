// Interactables that answer with the aiming dot near rather than exactly on
// them, while the hands are ready for them: a fuel cap low by the feet while
// its lane's nozzle is in the hand, a nozzle whose car waits. Each says how
// far from the middle of the view (degrees) and from the eye (metres) it
// still answers now, and optionally how close the view's middle must pass
// and what may stand between without hiding it; when nothing usable is under
// the dot the interaction driver focuses the nearest to the view's middle of
// those in sight.
#pragma once
#include <vector>

#include "engine/object.h"

namespace game {

class AimLeeway {
  public:
    struct Reach {
        float degrees = 0.f; // 0: only under the dot
        float metres = 0.f;
        // > 0: the view's centre ray must pass this close (metres) to the
        // thing, and the thing must be on screen: a look at the sky or far
        // along the lane is not a look at it, however wide the cone.
        float rayWithin = 0.f;
        // Not hiding it (its own pump's cabinet, from beside the pump).
        const eng::GameObject* seenThrough = nullptr;
    };
    virtual ~AimLeeway();
    virtual Reach LeewayNow() const = 0;
    // The object whose colliders stand for it.
    virtual const eng::GameObject& LeewayObject() const = 0;

    // Every one that is enabled now.
    static const std::vector<AimLeeway*>& all();

  protected:
    void join_leeway();  // from on_enable
    void leave_leeway(); // from on_disable
};

} // namespace game
