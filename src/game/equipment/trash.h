// Litter: the list of litter templates a level scatters (Trash), the shared
// list of the pieces placed (TrashClones, one slot per piece), and a piece of
// litter (Wastes). Looking at a piece shows the bin in the player's hand;
// using it puts the piece in the bin. When the last piece in the scene is
// picked up the level hears UpdateData.
#pragma once
#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/world.h"
#include "game/player/interactable.h"

namespace game {

// One litter entry of a Trash list: the template of the piece and the slot
// it takes in TrashClones.
struct wastes {
    eng::Template Waste;
    int temp = 0;
};

using WastesList = std::vector<wastes>;

// A litter list (authored data, shared by the levels that use it).
class Trash {
  public:
    WastesList wastes;
};

class TrashClones : public eng::Component {
  public:
    std::vector<eng::Ref<eng::GameObject>> Clones; // one slot per piece; empty once picked up
    bool HasCleaned = false;                       // not used
    // The first one created.
    inline static eng::Ref<TrashClones> Instance;

    // Pieces still in their slots.
    int pieces_left() const;

    void awake() override;
};

class Wastes : public eng::Component, public IInteractable {
  public:
    eng::Ref<eng::Component> Out_Linel; // not used
    int Temp = 0;                       // the piece's slot in TrashClones
    // The first one created.
    inline static eng::Ref<Wastes> Instance;

    void OnFocus() override;
    void OnUnFocus() override;
    void Interact() override;
    bool IsReady() override { return true; }

    void awake() override;
    void on_disable() override;
    void on_destroy() override;

  private:
    bool m_focused = false;
    bool m_picked = false; // put in the bin by the player
};

} // namespace game
