/*
 * Answers size and screen queries by laying out the chain of parents afresh on every call, so
 * changed anchors or scales show at once and frequent calls cost a walk each. rect_size leaves out
 * scale, while screen_rect includes it.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/world.h"

namespace eng::ui {

void RectTransform::stretch(float margin) {
    anchor_min = {0.f, 0.f};
    anchor_max = {1.f, 1.f};
    anchored_position = {0.f, 0.f};
    // Size is relative to the anchors' span: a margin of 10 in a 200-unit parent gives 180,
    // spanning 10..190 with the default centred pivot.
    size_delta = {-2.f * margin, -2.f * margin};
}

glm::vec2 RectTransform::rect_size() const {
    detail::Placed p = detail::place(game_object());
    return p.max - p.min;
}

Rect RectTransform::screen_rect() const {
    return detail::to_screen(detail::place(game_object()), detail::pixels_per_unit_for(canvas()));
}

Canvas* RectTransform::canvas() const {
    return Canvas::root_of(game_object());
}

GameObject& create_ui_object(std::string name, GameObject* parent) {
    GameObject& o = create_object(std::move(name), parent);
    o.add_component<RectTransform>();
    return o;
}

RectTransform& rect_of(GameObject& obj) {
    if (auto* rt = obj.get_component<RectTransform>()) return *rt;
    // Filling the parent is what the object did without one, so adding it moves nothing.
    auto& rt = obj.add_component<RectTransform>();
    rt.stretch();
    return rt;
}

} // namespace eng::ui
