// Internal: laying out and walking interface trees (used by the widgets, the
// hit test and the draw list). Not for game code.
#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "engine/ui/canvas_group.h"
#include "engine/ui/screen.h"
#include "engine/ui/widget.h"

namespace eng::ui {
class Canvas;
}

namespace eng::ui::detail {

// Maps an object's own layout coordinates to canvas units (y up).
struct Space {
    glm::vec2 offset{0.f};
    glm::vec2 scale{1.f};
    glm::vec2 map(glm::vec2 p) const { return offset + p * scale; }
};

// An object's rectangle in its own space, and that space.
struct Placed {
    glm::vec2 min{0.f}, max{0.f};
    Space space;
};

float pixels_per_unit_for(const Canvas* canvas); // nullptr: a default canvas
Placed place_root(const Canvas* canvas);
Placed place_child(const Placed& parent, const GameObject& child);
// Canvas units of the root's canvas to screen pixels (y down).
Rect to_screen(const Placed& p, float ppu);
// The placement of any object (walks up to its root).
Placed place(const GameObject& obj);

// Folds the enabled canvas groups on one object into the state.
void apply_groups(GroupState& s, const GameObject& obj);

struct WalkState {
    const Canvas* canvas = nullptr;
    float ppu = 1.f;
    Rect rect; // screen pixels
    GroupState groups;
    bool clipped = false;
    Rect clip;
};

// Every enabled widget on an active object under an enabled root canvas, in
// draw order (back to front).
void for_each_widget(const std::function<void(Widget&, const WalkState&)>& fn);

} // namespace eng::ui::detail
