/*
 * Lists obj and its ancestors, then applies their groups root first, since a lower group can
 * override what those above it set.
 */
#include "engine/ui/canvas_group.h"

#include <vector>

#include "engine/ui/layout.h"

namespace eng::ui {

GroupState group_state(const GameObject& obj) {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &obj; o; o = o->parent())
        chain.push_back(o);
    GroupState s;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        detail::apply_groups(s, **it);
    return s;
}

} // namespace eng::ui
