#include "app/window/focus_label.h"

#include "app/window/key_bindings.h"
#include "engine/graphics/camera.h"
#include "engine/ui/screen.h"
#include "game/player/fps_interactor.h"
#include "game/player/player.h"

namespace app::window {

std::string focus_label() {
    game::Player* p = game::Player::Instance.get();
    if (!p || !p->interactor || !p->interactor->currentInteractable) return "";
    // Only while the picture is the player's own view: a cut scene or a
    // refuelling view shows other things, and the prompt would sit over them.
    const eng::Camera* own = p->interactor->mainCamera.get();
    if (own && eng::Camera::current() != own) return "";
    const std::string name = game::shown_name(*p->interactor->currentInteractable);
    // A touch screen has no keys to name: its Use button does the same.
    if (eng::ui::touch_controls_shown()) return "Use: " + name;
    return key_label(Action::Interact) + "  " + name;
}

} // namespace app::window
