// Plays its sound while the player drags on the screen and stops it 0.4 s
// after the pointer comes to rest.
#pragma once
#include "engine/audio/source.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace game {

class TouchMovGet : public eng::Component {
  public:
    eng::Ref<eng::audio::AudioSource> audi; // looked up on the first frame

    void start() override;
    void update() override;

  private:
    eng::Routine stopMusic();
    bool dragging_over_self() const;
};

} // namespace game
