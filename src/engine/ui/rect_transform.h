// Layout of an interface object relative to its parent's rectangle.
//
// Like the mainstream engines' rect transform: the anchors are fractions of
// the parent rectangle (0,0 = bottom-left, 1,1 = top-right); anchored_position
// is the pivot's offset from the anchor point in canvas units, y UP;
// size_delta is the size beyond the anchors' span. The object's
// transform.local_scale (x, y) scales the rectangle and its children about the
// pivot. The rectangle of an object with a Canvas is the whole canvas; an
// object without a RectTransform between widgets passes its parent's
// rectangle through unchanged (it fills its parent).
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/object.h"
#include "engine/ui/screen.h"

namespace eng::ui {

class Canvas;

class RectTransform : public Component {
  public:
    glm::vec2 anchor_min{0.5f, 0.5f};
    glm::vec2 anchor_max{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchored_position{0.f, 0.f};
    glm::vec2 size_delta{100.f, 100.f};

    // Anchors at one point of the parent (size_delta is then the size).
    void set_anchor(glm::vec2 point) { anchor_min = anchor_max = point; }
    // Fills the parent with the given margins (canvas units).
    void stretch(float margin = 0.f);

    // Size in canvas units, before scaling.
    glm::vec2 rect_size() const;
    // On-screen rectangle in pixels (y down from the top-left), honouring the
    // parents' layout and scale. Objects not under a Canvas use a default one.
    Rect screen_rect() const;
    // The root canvas, or nullptr when the object is not under one.
    Canvas* canvas() const;
};

// Creates an interface object with a RectTransform (anchored at the centre,
// 100x100 units, unless changed).
GameObject& create_ui_object(std::string name, GameObject* parent);

// The object's RectTransform; when missing, one is added that fills the
// parent (as the object did without one).
RectTransform& rect_of(GameObject& obj);

} // namespace eng::ui
