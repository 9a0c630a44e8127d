/*
 * Stores the scroll position as a fraction of the distance the content can travel, not in units.
 * Drags become fractions and go through set_normalized_position, which clamps them, moves the
 * content and then notifies, so handlers see the new placement.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

void ScrollView::set_content(RectTransform* c) {
    content = c;
    if (c) {
        c->set_anchor({0.f, 1.f});
        c->pivot = {0.f, 1.f};
    }
    place_content();
}

glm::vec2 ScrollView::content_extent() const {
    return content ? content->rect_size() : content_size;
}

void ScrollView::set_normalized_position(glm::vec2 p) {
    if (std::isnan(p.x)) p.x = m_pos.x;
    if (std::isnan(p.y)) p.y = m_pos.y;
    p = glm::clamp(p, glm::vec2(0.f), glm::vec2(1.f));
    if (p == m_pos) return;
    m_pos = p;
    place_content();
    on_value_changed.invoke(m_pos);
}

void ScrollView::place_content() {
    if (!content) return;
    // Content 300 high in a viewport of 100 has a range of 200: position 1 gives offset 0,
    // position 0 lifts it by 200. Smaller content has no range and stays put.
    glm::vec2 range = glm::max(content_extent() - rect().rect_size(), glm::vec2(0.f));
    content->anchored_position = {-m_pos.x * range.x, (1.f - m_pos.y) * range.y};
}

void ScrollView::on_drag(const PointerEvent& e) {
    if (!groups_allow_interaction()) return;
    glm::vec2 d = e.delta / pixels_per_unit();
    d.y = -d.y; // canvas units grow upwards
    glm::vec2 range = content_extent() - rect().rect_size();
    glm::vec2 p = m_pos;
    // Moving the content right shows more of its left side; moving it up, more of its bottom.
    if (horizontal && range.x > 0) p.x -= d.x / range.x;
    if (vertical && range.y > 0) p.y -= d.y / range.y;
    set_normalized_position(p);
}

} // namespace eng::ui
