// Colours an image by the sprite it shows, so a sprite swap (a mode picked
// or not) is visible where sprites are drawn as flat shapes.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object.h"

namespace game {

class SpriteColours : public eng::Component {
  public:
    std::vector<std::pair<std::string, glm::vec4>> colours; // sprite name -> colour

    void late_update() override;
};

} // namespace game
