// The bits of game state that the delivery, office and market code consults
// everywhere: the scene's mode, the level being played, the HUD and the
// current level's scenario.
#pragma once
#include "game/gameplay/game_manager.h"
#include "game/gameplay/ilevels.h"
#include "game/gameplay/level_rules.h"
#include "game/hud/ui_binding.h"

namespace game::delivery {

// True when the game manager runs the scene in StoryMode (equipment then
// reports nothing to a level).
inline bool story_mode() {
    GameManager* gm = GameManager::instance.get();
    return gm && gm->modesUpdates == modesUpdate::StoryMode;
}

// The number of the level being played (0 when none is).
inline int progress_level() {
    return playing_level();
}

// The HUD; throws eng::NullReference when the scene has none.
inline UIBinding& hud() {
    return *GameManager::instance->userInterface;
}

// The scenario of the activated level; throws eng::NullReference when none.
inline ILevels& current_level() {
    return *GameManager::instance->currentLevel;
}

inline void set_active(const eng::Ref<eng::GameObject>& obj, bool active) {
    if (obj) obj->set_active(active);
}

} // namespace game::delivery
