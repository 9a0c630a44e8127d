/*
 * Looks up a named sound in the data table and plays it: music on BG, effects on the caller's
 * object or a temporary one. The levels live in Prefs; PlayBG() keeps the row's own loudness in
 * m_music_gain so that SetMusicLevel() can rescale the running music without the table. Temporary
 * objects that do not loop are removed by the DestroyObject() routine.
 */
#include "game/audio/sound_manager.h"

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "game/core/number_text.h"
#include "game/core/shared_pref.h"

namespace game {

void SoundManager::awake() {
    SingletonDoNotDestroy<SoundManager>::awake();
    // If another manager already holds instance, this one is a duplicate and gets no music source.
    if (instance.get() != this) return;
    // A manager made on first use has no authored music source: give it one.
    if (!BG) {
        auto& source = game_object().add_component<eng::audio::AudioSource>();
        source.play_on_awake = false;
        BG = &source;
    }
}

void SoundManager::start() {
    if (instance.get() != this) return; // a duplicate, on its way out
    PlayBG(SoundName::Background);
}

void SoundManager::PlayBG(SoundName name) {
    if (!data) return;
    // The loop does not stop at a match: with two rows of one name, the later one ends up playing.
    for (const Sounds& row : data->sounds) {
        if (row.soundName != name) continue;
        if (!BG) {
            eng::log::error("SoundManager: no music source to play " + std::string(sound_name_text(name)));
            return;
        }
        eng::log::info(sound_name_text(name));
        BG->set_loop(row.loop);
        BG->play_on_awake = false;
        BG->clip = row.clip;
        const float level = eng::Prefs::get().get_float(SharedPref::MusicLevel, 1.f);
        m_music_gain = row.volume;
        BG->set_volume(level * m_music_gain);
        BG->play();
    }
}

void SoundManager::PlaySound(SoundName name, eng::GameObject* targetObj) {
    bool temporary = targetObj == nullptr;
    if (temporary) targetObj = &eng::create_object(sound_name_text(name), &game_object());
    auto* source = targetObj->get_component<eng::audio::AudioSource>();
    if (!source) {
        source = &targetObj->add_component<eng::audio::AudioSource>();
        source->play_on_awake = false;
    }
    bool played = false;
    if (data) {
        for (const Sounds& row : data->sounds) {
            if (row.soundName != name) continue;
            source->set_loop(row.loop);
            source->play_on_awake = false;
            source->clip = row.clip;
            source->set_volume(eng::Prefs::get().get_float(SharedPref::SoundLevel, 1.f));
            source->play();
            played = true;
        }
    }
    // The caller's object is not ours to remove, and a looping sound has no end to wait for.
    if (!temporary || source->loop()) return;
    if (!played || !source->clip) {
        eng::destroy(targetObj); // nothing to play: nothing to keep
        return;
    }
    start_routine(DestroyObject(targetObj, static_cast<float>(source->clip->length())));
}

// The object is held through a weak Ref because it can be destroyed by something else during the
// wait.
eng::Routine SoundManager::DestroyObject(eng::Ref<eng::GameObject> obj, float seconds) {
    co_await eng::wait_seconds(seconds);
    if (obj) eng::destroy(obj.get());
}

void SoundManager::SetMusicLevel(float level) {
    eng::Prefs::get().set_float(SharedPref::MusicLevel, level);
    if (BG) BG->set_volume(level * m_music_gain);
}

// Only stored: an effect already playing keeps its volume, and the next PlaySound() reads the new
// level.
void SoundManager::SetSoundLevel(float level) {
    eng::Prefs::get().set_float(SharedPref::SoundLevel, level);
}

float SoundManager::GetMusicLevel() {
    return eng::Prefs::get().get_float(SharedPref::MusicLevel, 0.f);
}
float SoundManager::GetSoundLevel() {
    return eng::Prefs::get().get_float(SharedPref::SoundLevel, 0.f);
}

} // namespace game
