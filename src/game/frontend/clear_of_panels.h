// Moves a hint box (and its text) to a second place while any of the watched
// panels is open, so a hint about a tool panel never sits under that panel.
#pragma once
#include <vector>

#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace game {

class ClearOfPanels : public eng::Component {
  public:
    struct Place {
        glm::vec2 anchor{0.5f, 1.f};
        glm::vec2 position{0.f, 0.f};
        glm::vec2 size{100.f, 100.f};
    };
    std::vector<eng::Ref<eng::GameObject>> panels;
    Place normal, aside;
    float textMargin = 40.f; // the text child's width is the box's less this

    void late_update() override;
    bool any_panel_open() const;
};

} // namespace game
