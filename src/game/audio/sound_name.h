// The named music and sound effects of the game, and the table that maps
// each name to a clip.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/clip.h"

namespace game {

enum class SoundName {
    None = 0,
    Background = 1,
    ButtonClick = 2,
    GamePlay = 3,
    Level_Complete = 4,
    Level_Failed = 5,
    PickUp = 6,
    HandlePickUp = 7,
    TrashBin = 8,
};

// The enumeration text ("ButtonClick"); "" for values outside the list.
const char* sound_name_text(SoundName name);

struct Sounds {
    std::string name; // a label for the authoring tool
    SoundName soundName = SoundName::None;
    eng::audio::ClipPtr clip;
    bool loop = false;
    // The piece's own loudness, times the player's music level (the
    // gameplay music plays under the station's sounds).
    float volume = 1.f;
};

struct SoundData {
    bool SetName = false;
    std::vector<Sounds> sounds;
};

} // namespace game
