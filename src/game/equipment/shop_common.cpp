/*
 * Looks up what the shop's equipment acts on afresh at each call, so nothing is cached here and a
 * missing manager, spawner or HUD yields false, null or no effect. The head customer is reached
 * through the first spawned car when the level's customers come from a vehicle, and otherwise
 * through the scene's own spawner.
 */
#include "game/equipment/shop_common.h"

#include "engine/world.h"
#include "game/actors/car.h"
#include "game/actors/car_spawner.h"
#include "game/actors/humanoid_ai.h"
#include "game/actors/pasenger_spawner.h"
#include "game/audio/sound_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/level_rules.h"
#include "game/hud/ui_binding.h"

namespace game::shop {

bool story_mode() {
    GameManager* gm = GameManager::instance.get();
    return gm && gm->modesUpdates == modesUpdate::StoryMode;
}

Car* first_spawned_car() {
    CarSpawner* spawner = eng::find_object_of_type<CarSpawner>();
    if (!spawner) return nullptr;
    // Empty slots are skipped, but the first live object decides: if it carries no Car, later
    // spawns are not tried.
    for (const eng::Ref<eng::GameObject>& s : spawner->spawns)
        if (s) return s->get_component<Car>();
    return nullptr;
}

HumanoidAI* head_customer() {
    if (playing_level_rules().customers_from_vehicle) {
        Car* car = first_spawned_car();
        return car && car->pasenger_Spawner ? car->pasenger_Spawner->CurrentAi.get() : nullptr;
    }
    pasenger_Spawner* spawner = eng::find_object_of_type<pasenger_Spawner>();
    return spawner ? spawner->CurrentAi.get() : nullptr;
}

void pick_up_sound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundName::PickUp);
}

void alert(const std::string& text) {
    if (UIBinding* ui = GameManager::current_hud("shop alert")) ui->Alert_Product_Text(text);
}

} // namespace game::shop
