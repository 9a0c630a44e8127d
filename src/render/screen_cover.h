// Whether the interface hides the 3D scene entirely (the splash, a loading
// screen): then the scene is not drawn at all, which also makes the game's
// first frame cheap, since the 3D shaders' first use waits for later.
#pragma once
#include <vector>

#include "engine/ui/draw_list.h"

namespace render {

// True when one opaque, unturned, unclipped image reaches past every edge
// of the `width` x `height` screen by more than its rounded corners.
bool interface_hides_scene(const std::vector<eng::ui::DrawItem>& items, float width, float height);

} // namespace render
