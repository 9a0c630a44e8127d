#include "content/services.h"

#include "content/sound_table.h"
#include "engine/audio/source.h"
#include "engine/object.h"
#include "game/audio/sound_manager.h"
#include "game/core/data_manager.h"
#include "game/core/player_progress_manager.h"
#include "game/services/ads_handler.h"
#include "game/services/ga_script.h"

namespace content {

void add_progress_store(eng::Scene& scene) {
    // A copy in a later scene removes itself; it is still authored, like the menus' copies.
    scene.create("DataManager").add_component<game::DataManager>();
    scene.create("PlayerProgressManager").add_component<game::PlayerProgressManager>();
}

void add_services(eng::Scene& scene) {
    if (!game::SoundManager::instance) {
        eng::GameObject& obj = scene.create("SoundManager");
        auto& bg = obj.add_component<eng::audio::AudioSource>();
        bg.play_on_awake = false;
        auto& sound = obj.add_component<game::SoundManager>();
        sound.data = sound_table();
        sound.BG = &bg;
    }
    if (!game::AdsHandler::instance) scene.create("AdsHandler").add_component<game::AdsHandler>();
    // The second service's wrapper stays in its scene: every scene has one.
    scene.create("VideoAdsScript").add_component<game::VideoAdsScript>();
    // GAScript keeps every copy alive across scenes: add it only once per run.
    if (!game::GAScript::instance) scene.create("GAScript").add_component<game::GAScript>();
}

} // namespace content
