/*
 * Turns a use into one of two steps, chosen by the mover's drawClose flag: start the slide, or
 * show the key and clear the flag.
 */
#include "game/equipment/drawer.h"

#include "engine/audio/source.h"
#include "engine/physics/collider.h"
#include "game/equipment/drawer_slide.h"
#include "game/equipment/fuel_supply_context.h"
#include "game/equipment/reporting_levels.h"

namespace game {

using namespace delivery;

bool Drawer::modeSelect() const {
    return !story_mode();
}

void Drawer::OnFocus() {
    if (outline) outline->set_enabled(true);
}

void Drawer::OnUnFocus() {
    if (outline) outline->set_enabled(false);
}

void Drawer::Interact() {
    game::drawOPen& mover = *drawOPen;
    // The flag is set when the slide starts, not when it ends.
    if (mover.drawClose) {
        set_active(keyObject, true);
        mover.drawClose = false;
        if (reports_steps(*this)) current_level().UpdateData();
    } else {
        mover.OpenDraw();
    }
    // The story mode leaves before the collider is switched off, which keeps the drawer usable for
    // the second step.
    if (story_mode()) return;
    if (auto* sound = get_component<eng::audio::AudioSource>()) sound->play();
    set_active(hudNav, false);
    // Used once: the interaction ray no longer finds it.
    if (auto* box = get_component<eng::BoxCollider>()) box->set_enabled(false);
}

} // namespace game
