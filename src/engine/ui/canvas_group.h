// Groups a subtree for fading and for switching interaction off.
//
// Groups combine down the hierarchy: alpha multiplies, and a group that is not
// interactable (or does not block raycasts) turns that off for everything
// below it, until a group with ignore_parent_groups, which starts afresh.
// Disabled group components have no effect. Alpha does not affect hit tests.
#pragma once
#include "engine/object.h"

namespace eng::ui {

class CanvasGroup : public Component {
  public:
    float alpha = 1.f;           // read clamped to 0..1
    bool interactable = true;    // false: buttons, sliders... below do not react
    bool blocks_raycasts = true; // false: touches pass through to what lies below
    bool ignore_parent_groups = false;
};

struct GroupState {
    float alpha = 1.f;
    bool interactable = true;
    bool blocks_raycasts = true;
    // The nearest groups that switched interaction / raycasts off (for messages).
    const CanvasGroup* non_interactable_by = nullptr;
    const CanvasGroup* non_blocking_by = nullptr;
};

// The combined state of the groups on obj and its ancestors.
GroupState group_state(const GameObject& obj);

} // namespace eng::ui
