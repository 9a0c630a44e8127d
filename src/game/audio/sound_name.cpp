/*
 * Turns a sound's enumerator into fixed text, which SoundManager uses for log lines and object
 * names. A new enumerator needs its own case here, or it falls through to the empty string at the
 * end.
 */
#include "game/audio/sound_name.h"

namespace game {

const char* sound_name_text(SoundName name) {
    switch (name) {
    case SoundName::None:
        return "None";
    case SoundName::Background:
        return "Background";
    case SoundName::ButtonClick:
        return "ButtonClick";
    case SoundName::GamePlay:
        return "GamePlay";
    case SoundName::Level_Complete:
        return "Level_Complete";
    case SoundName::Level_Failed:
        return "Level_Failed";
    case SoundName::PickUp:
        return "PickUp";
    case SoundName::HandlePickUp:
        return "HandlePickUp";
    case SoundName::TrashBin:
        return "TrashBin";
    }
    return "";
}

} // namespace game
