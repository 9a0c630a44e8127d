#include "app/window/focus_label.h"

#include "app/window/key_bindings.h"
#include "game/player/fps_interactor.h"
#include "game/player/player.h"

namespace app::window {

std::string focus_label() {
    game::Player* p = game::Player::Instance.get();
    if (!p || !p->interactor || !p->interactor->currentInteractable) return "";
    return key_label(Action::Interact) + "  " + game::shown_name(*p->interactor->currentInteractable);
}

} // namespace app::window
