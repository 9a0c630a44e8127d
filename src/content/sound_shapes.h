// Sounds of the station's actions, synthesized so that each sounds like what
// it is: fuel gurgling through the nozzle, the spray bottle's hiss, a
// footstep, a car's engine and a gun shot. The loops (fuel, hiss, engine)
// join seamlessly end to start. Each clip is made once and shared.
#pragma once
#include "engine/audio/clip.h"

namespace content::sound_shapes {

eng::audio::ClipPtr fuel_flow();  // loop: low gurgling noise with bubbles
eng::audio::ClipPtr spray_hiss(); // loop: bright hiss
eng::audio::ClipPtr footstep();   // one dull step
eng::audio::ClipPtr car_engine(); // loop: a low, pulsing engine note
eng::audio::ClipPtr gun_shot();   // a sharp crack with a low boom and a tail

} // namespace content::sound_shapes
