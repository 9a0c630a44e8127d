// A viewport over larger content, scrolled by dragging. Its rectangle is the
// viewport; descendants are clipped to it (drawing and hit tests).
// normalized_position: (0,0) shows the content's bottom-left, (1,1) its
// top-right; a new view starts at the top-left (0,1).
#pragma once
#include <glm/glm.hpp>

#include "engine/event.h"
#include "engine/ui/widget.h"

namespace eng::ui {

class ScrollView : public Widget {
  public:
    // The content's rectangle, moved to show the scrolled part (optional;
    // anchored top-left with pivot (0,1) when set through set_content).
    RectTransform* content = nullptr;
    // Content size in canvas units when there is no content rectangle.
    glm::vec2 content_size{0.f, 0.f};
    bool horizontal = true;
    bool vertical = true;
    bool clip = true;
    Event<glm::vec2> on_value_changed;

    void set_content(RectTransform* content);
    glm::vec2 normalized_position() const { return m_pos; }
    // Each component clamped to 0..1; notifies on change.
    void set_normalized_position(glm::vec2 p);
    glm::vec2 content_extent() const; // content size in canvas units

    bool handles_drag() const override { return true; }
    void on_drag(const PointerEvent& e) override;

  private:
    void place_content();
    glm::vec2 m_pos{0.f, 1.f};
};

} // namespace eng::ui
