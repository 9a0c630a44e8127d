#include "game/equipment/trash.h"

#include "engine/log.h"
#include "game/audio/sound_manager.h"
#include "game/equipment/level_reports.h"
#include "game/player/player.h"

namespace game {
namespace {

void show_bin(bool value) {
    Player* p = Player::Instance.get();
    if (p && p->Bin) p->Bin->set_active(value);
}

} // namespace

void TrashClones::awake() {
    if (!Instance) Instance = this;
}

int TrashClones::pieces_left() const {
    int n = 0;
    for (const auto& c : Clones)
        if (c) ++n;
    return n;
}

void Wastes::awake() {
    if (!Instance) Instance = this;
}

void Wastes::OnFocus() {
    m_focused = true;
    show_bin(true);
}

void Wastes::OnUnFocus() {
    m_focused = false;
    show_bin(false);
}

void Wastes::Interact() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundName::TrashBin);
    m_picked = true;
    eng::destroy(&game_object());
}

void Wastes::on_disable() {
    TrashClones* clones = TrashClones::Instance.get();
    if (clones && Temp >= 0 && static_cast<size_t>(Temp) < clones->Clones.size()) {
        // Only this piece's own slot: a slot that holds another piece stays.
        auto& slot = clones->Clones[static_cast<size_t>(Temp)];
        if (!slot || slot.get() == &game_object()) slot = nullptr;
    } else if (clones) {
        eng::log::error("Wastes: slot " + std::to_string(Temp) + " of '" + game_object().name +
                        "' is outside the clone list");
    }
    // A piece that goes while it is looked at takes the bin out of the hand.
    if (m_focused) {
        m_focused = false;
        show_bin(false);
    }
}

void Wastes::on_destroy() {
    // Pieces that go with their scene (a level restart, leaving the game) were
    // not picked up: they report nothing.
    if (!m_picked) return;
    for (Wastes* other : eng::world().find_objects_of_type<Wastes>(true))
        if (other != this && !other->is_destroyed() && !other->game_object().is_destroyed()) return;
    report_update_data();
}

} // namespace game
