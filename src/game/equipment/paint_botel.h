// The spray bottle lying at the station: using it puts the bottle in the
// player's hand and reports the step to the level. storeTexture holds the
// variants of the station's wall and shows the one the player has saved.
#pragma once
#include <vector>

#include "engine/graphics/highlight.h"
#include "engine/object.h"
#include "game/player/interactable.h"

namespace game {

class Player;

class paintBotel : public eng::Component, public IInteractable {
  public:
    eng::Ref<Player> player;
    eng::Ref<eng::Outline> outline;
    eng::Ref<eng::GameObject> hudnav; // optional marker

    void OnFocus() override;
    void OnUnFocus() override;
    void Interact() override;
    bool IsReady() override { return true; }

    void start() override;
};

class storeTexture : public eng::Component {
  public:
    std::vector<eng::Ref<eng::GameObject>> mainWall; // the wall variants

    // Shows the saved wall variant (Texture_Store) and hides the others.
    void CheckValue();
    // Shows variant `index` (0 is the unpainted wall) and hides the others.
    void ShowVariant(size_t index);
};

} // namespace game
