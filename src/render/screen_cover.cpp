/*
 * Looks for one image that hides everything by itself; several that only cover the screen together
 * don't count. The walk up the parents comes last, after the cheaper tests.
 */
#include "render/screen_cover.h"

#include <cmath>

#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/widget.h"

namespace render {
namespace {

bool turned(const eng::ui::Widget* w) {
    // A parent's turn tilts the image too. w is the cosine of half the angle, so turns under about
    // half a degree pass; a null widget counts as unturned.
    for (const eng::GameObject* o = w ? &w->game_object() : nullptr; o; o = o->parent())
        if (std::abs(o->transform.local_rotation.w) < 0.99999f) return true;
    return false;
}

} // namespace

bool interface_hides_scene(const std::vector<eng::ui::DrawItem>& items, float width, float height) {
    // Past the corners' rounding (a few pixels) with room to spare.
    const float margin = 0.05f * std::min(width, height);
    for (const eng::ui::DrawItem& d : items) {
        if (d.kind != eng::ui::DrawKind::Image || d.clipped) continue;
        if (d.color.a * d.alpha < 0.999f || d.fill_amount < 0.999f) continue;
        if (d.corners == eng::ui::Corners::Round || d.fill_method == eng::ui::FillMethod::Radial) continue;
        const eng::ui::Rect& r = d.rect;
        // At 1000 x 600 the margin is 30, so x must be at most -30 and the right edge at least
        // 1030.
        if (r.x > -margin || r.y > -margin || r.x + r.w < width + margin || r.y + r.h < height + margin)
            continue;
        if (turned(d.widget)) continue;
        return true;
    }
    return false;
}

} // namespace render
