// Pieces the delivery levels author their cut-scenes with: a view that keeps
// looking at a moving object, the tanker-delivery camera, and the waits that
// tie a level's authored steps to the delivery's progress.
#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "engine/object.h"
#include "engine/routine.h"

namespace game {
class FuelTruck;
class Filler;
} // namespace game

namespace content {

// Turns its object toward `target` after every frame's movement.
class LookAtTarget : public eng::Component {
  public:
    eng::Ref<eng::GameObject> target;
    glm::vec3 offset{0.f, 1.5f, 0.f};
    void late_update() override;
};

// The delivery camera of a level (its refuelling camera): a cut-scene that
// follows the tanker from the road to the storage and then switches itself
// off. `on_start` runs when it begins (the level's follow-up waits).
eng::GameObject& tanker_camera(eng::GameObject& level, game::FuelTruck* truck,
                               std::function<void()> on_start);

// Waits until the tanker has parked at the storage, `settle` seconds more, then `then`.
eng::Routine when_parked(eng::Ref<game::FuelTruck> truck, std::function<void()> then, float settle = 1.f);
// Waits until `filler` has started and finished a count, a moment more, then `then`.
eng::Routine after_counted_fill(eng::Ref<game::Filler> filler, std::function<void()> then);

} // namespace content
