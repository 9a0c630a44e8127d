/*
 * Finds the delivery stages through the current level's own game object, giving nullptr when any
 * link is absent.
 */
#include "game/gameplay/delivery_stages.h"

#include "game/gameplay/game_manager.h"

namespace game {

DeliveryStages* DeliveryStages::playing() {
    GameManager* gm = GameManager::instance.get();
    eng::Component* level = gm ? gm->currentLevel.component() : nullptr;
    return level ? level->game_object().get_component<DeliveryStages>() : nullptr;
}

} // namespace game
