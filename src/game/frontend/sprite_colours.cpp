/*
 * Tints the image late in each frame from the first matching entry; without a match its colour
 * stays.
 */
#include "game/frontend/sprite_colours.h"

#include "engine/ui/image.h"

namespace game {

void SpriteColours::late_update() {
    auto* image = get_component<eng::ui::Image>();
    if (!image) return;
    for (const auto& [sprite, colour] : colours)
        if (image->sprite == sprite) {
            image->color = colour;
            return;
        }
}

} // namespace game
