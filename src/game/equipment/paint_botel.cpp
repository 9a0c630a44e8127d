/*
 * Swaps the bottle in the scene for the one the player holds and advances the level, and
 * separately decides which of several wall objects is visible. The walls are alternatives: showing
 * one means switching off the rest.
 */
#include "game/equipment/paint_botel.h"

#include "engine/log.h"
#include "game/core/save_manager.h"
#include "game/equipment/shop_common.h"
#include "game/gameplay/game_manager.h"
#include "game/player/player.h"

namespace game {

void paintBotel::start() {
    player = Player::Instance.get();
}

void paintBotel::OnFocus() {
    if (outline) outline->set_enabled(true);
}

void paintBotel::OnUnFocus() {
    if (outline) outline->set_enabled(false);
}

void paintBotel::Interact() {
    // A reference still empty after start() is looked up again; with no player at all, the level
    // step is still reported.
    if (!player) player = Player::Instance.get();
    if (player && player->paintBotel) player->paintBotel->set_active(true);
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->currentLevel) gm->currentLevel->UpdateData();
    game_object().set_active(false);
    if (!shop::story_mode() && hudnav) hudnav->set_active(false);
}

void storeTexture::CheckValue() {
    for (const eng::Ref<eng::GameObject>& wall : mainWall)
        if (wall) wall->set_active(false);
    // With three walls, a stored 2 shows the third, while 3 or -1 falls back to index 0.
    const int stored = SaveManager::Instance().Get_Texture_Store();
    // A stored value with no wall variant (a damaged preference) shows the first.
    size_t index =
        stored >= 0 && static_cast<size_t>(stored) < mainWall.size() ? static_cast<size_t>(stored) : 0;
    if (stored < 0 || static_cast<size_t>(stored) >= mainWall.size())
        eng::log::error("storeTexture: no wall variant " + std::to_string(stored) + "; showing the first");
    // An empty list makes even index 0 out of range.
    if (index < mainWall.size() && mainWall[index]) mainWall[index]->set_active(true);
}

// An index past the end matches no entry and so hides every wall.
void storeTexture::ShowVariant(size_t index) {
    for (size_t i = 0; i < mainWall.size(); ++i)
        if (mainWall[i]) mainWall[i]->set_active(i == index);
}

} // namespace game
