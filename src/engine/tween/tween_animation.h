// An authored tween on a scene object (a guidance button that pulses, a panel
// that slides in). The tween is built on the first frame (or on the first
// play()) from the fields below, from the object's values at that moment, and
// kept after completing so it can be played again.
//
//   auto& pulse = button.add_component<eng::tween::TweenAnimation>();
//   pulse.type = eng::tween::TweenAnimation::Type::Scale;
//   pulse.end_value = {1.2f, 1.2f, 1.2f};
//   pulse.loops = -1;
//   pulse.loop_type = eng::tween::LoopType::Yoyo;
//   pulse.autoplay = false;
//   ...
//   pulse.play();   // later: pulse.pause();
#pragma once
#include <glm/glm.hpp>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/tween/tween.h"

namespace eng::tween {

class TweenAnimation : public Component {
  public:
    enum class Type {
        Move,         // world position to end_value
        LocalMove,    // local position to end_value
        Rotate,       // world Euler angles to end_value (rotate_mode)
        LocalRotate,  // local Euler angles to end_value (rotate_mode)
        Scale,        // local scale to end_value
        AnchoredMove, // *anchored_position to (end_value.x, end_value.y)
        PunchScale,   // local scale shaken by end_value, back to the start
    };

    Type type = Type::Scale;
    glm::vec3 end_value{1.f};
    bool relative = false; // end_value is an offset from the start value
    float duration = 1.f;
    float delay = 0.f;
    Ease ease = Ease::OutQuad;
    int loops = 1; // -1: forever
    LoopType loop_type = LoopType::Restart;
    RotateMode rotate_mode = RotateMode::Fast;
    int vibrato = 10;       // PunchScale
    float elasticity = 1.f; // PunchScale
    bool autoplay = true;   // plays on the first frame
    bool unscaled = false;  // runs on real time (menus behind a pause)
    // AnchoredMove: the offset to move; when not set, the anchored_position
    // of this object's ui::RectTransform (the tween is tied to this object).
    glm::vec2* anchored_position = nullptr;

    Event<> on_complete;

    void play(); // builds the tween if needed; resumes it
    void pause();
    void restart(); // from the start values, playing
    void rewind();  // to the start values, paused
    bool is_playing() const { return m_tween.is_playing(); }
    // The built tween (empty before the first frame / play()).
    Tween& tween() { return m_tween; }

    void start() override;
    void on_destroy() override;

  private:
    void build();
    Tween m_tween;
};

} // namespace eng::tween
