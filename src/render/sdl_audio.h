// The engine mixer's output on an SDL2 audio device. Without a device the
// mixer falls back to its silent backend (it logs one line).
#pragma once
#include <memory>

#include "engine/audio/mixer.h"

namespace render {

std::unique_ptr<eng::audio::Backend> make_sdl_audio_backend();

} // namespace render
