// An authored cut-scene: a timeline of camera moves, objects switched on or
// off, and calls to a scenario's entry points, played each time its object is
// activated. When the timeline is over the cut-scene switches its own object
// off (scenarios wait for that). Levels build one like this:
//
//   auto& cs = obj.add_component<game::CutScene>();
//   cs.camera = &camera_obj;                      // a Camera below obj
//   cs.move_camera(0.f, {0, 12, -30}, {20, 0, 0}, 0.f);
//   cs.move_camera(0.5f, {4, 4, -8}, {15, -20, 0}, 3.f);
//   cs.switch_object(1.f, sign, true);
//   cs.call(3.5f, [level] { level->TimeControOff(true); });
//   cs.length = 4.f;
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/tween/ease.h"

namespace game {

class CutScene : public eng::Component {
  public:
    eng::Ref<eng::GameObject> camera; // moved by the camera steps
    float length = 0.f;               // seconds; the last step's end counts too

    void move_camera(float at, glm::vec3 position, glm::vec3 euler, float duration,
                     eng::tween::Ease ease = eng::tween::Ease::InOutSine);
    void switch_object(float at, eng::Ref<eng::GameObject> object, bool active);
    void call(float at, std::function<void()> fn);

    // Jumps to the end: the camera lands, every remaining switch and call runs
    // in order, and the object goes off.
    void Skip();
    bool playing() const { return m_playing; }
    // Seconds since the cut-scene started (scaled time).
    float elapsed() const;
    // When the whole timeline is over.
    float end_time() const;

    void on_enable() override;
    void on_disable() override;

  private:
    struct Step {
        float at = 0.f;
        enum class Kind { Camera, Switch, Call } kind = Kind::Call;
        glm::vec3 position{0.f}, euler{0.f};
        float duration = 0.f;
        eng::tween::Ease ease = eng::tween::Ease::Linear;
        eng::Ref<eng::GameObject> object;
        bool active = false;
        std::function<void()> fn;
    };
    void add(Step s);
    void run(const Step& s, bool jump);
    eng::Routine play();
    void finish();

    std::vector<Step> m_steps; // ordered by time (equal times keep their order)
    size_t m_next = 0;
    double m_started = 0.0;
    bool m_playing = false;
};

} // namespace game
