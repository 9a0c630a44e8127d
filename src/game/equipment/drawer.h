// A drawer front: the first use slides the drawer open; in the levels mode the
// drawer then cannot be used again. In the story mode a second use shows the
// key inside.
#pragma once
#include "engine/graphics/highlight.h"
#include "engine/object.h"
#include "game/player/interactable.h"

namespace game {

class drawOPen;

class Drawer : public eng::Component, public IInteractable {
  public:
    eng::Ref<game::drawOPen> drawOPen; // the drawer's mover
    eng::Ref<eng::Outline> outline;
    eng::Ref<eng::GameObject> hudNav;    // on-screen marker (optional)
    eng::Ref<eng::GameObject> keyObject; // the key shown in the drawer

    bool modeSelect() const;

    bool IsReady() override { return true; }
    void OnFocus() override;
    void OnUnFocus() override;
    void Interact() override;
};

} // namespace game
