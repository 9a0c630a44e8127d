// The light restorer on the player, enabled by a power box. While the
// restore button (virtual key N) is held and the view's centre ray meets a
// power box, the progress slider fills by `fillerTime` a second; when it is
// full the box sparks no more, the completion sound plays, and 0.7 seconds
// later the level hears UpdateData and the restorer switches itself off.
#pragma once
#include <cstdint>
#include <optional>

#include "engine/animation/animator.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/ray.h"
#include "engine/object.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/routine.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {

class LightRestorer : public eng::Component {
  public:
    eng::Ref<eng::ui::Slider> filer;   // the restore progress
    eng::Ref<eng::GameObject> display; // the HUD panel around it, shown with it (may be empty)
    float fillerTime = 0.f;            // progress per second while restoring
    eng::Ref<eng::Camera> mainCamera;
    eng::Ray ray;
    std::optional<eng::RaycastHit> hit;
    float detectionFrequency = 10.f; // not used
    uint32_t interactableLayer = eng::kAllLayers;
    float detectionRange = 10.f;
    bool filled = false;
    eng::Ref<eng::ui::Text> precentage;
    eng::Ref<eng::audio::AudioSource> audios; // the restoring sound
    eng::audio::ClipPtr trig;                 // the completion sound
    eng::Ref<eng::anim::Animator> anim;
    eng::Ref<eng::GameObject> particles; // sparks

    eng::Routine waitCall();
    // The progress now (the slider's value, 0 without one).
    float progress() const;

    void start() override;
    void on_enable() override;
    void on_disable() override;
    void update() override;

  private:
    eng::audio::ClipPtr m_restoring; // the restoring sound authored on `audios`
};

} // namespace game
