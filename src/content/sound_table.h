// The game's sound table: a synthesized clip for every SoundName (there are
// no sound files). Built once and shared; clips never change.
#pragma once
#include <memory>

#include "game/audio/sound_name.h"

namespace content {

std::shared_ptr<const game::SoundData> sound_table();

} // namespace content
