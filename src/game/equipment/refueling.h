// The hold-to-fill panel of a refuelling: a target needle (the car's demand),
// a fuel needle (pumped so far) and three number labels. Holding the fill
// control pumps `speed` litres a second; releasing it near the demand, or
// pumping `threshold` litres past it, ends the refuelling and sells the demand.
#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/source.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/text.h"

namespace game {

class GasStation;

class Refueling : public eng::Component {
  public:
    eng::Ref<eng::GameObject> interfaceGO;
    eng::Ref<eng::ui::Text> requiredFuelText;
    eng::Ref<eng::ui::Text> currentFuelText;
    eng::Ref<eng::ui::Text> accuracyScoreText;
    eng::Ref<eng::anim::Animator> targetNeedleAnimator;
    eng::Ref<eng::anim::Animator> fuelNeedleAnimator;
    float currentFuel = 0.f;
    float requiredFuel = 0.f;
    float accuracyScore = 0.f;
    float maxCapacity = 80.f;
    float speed = 1.f;
    // Times `speed` while the player asks for a faster fill (FillKey); the
    // accuracy rule and the pay stay as they are, so speed costs precision.
    float speedFactor = 1.f;
    float threshold = 2.5f;
    bool canFill = true;
    bool filling = false;
    eng::Ref<GasStation> gasStation;
    eng::Ref<eng::audio::AudioSource> fillingSound;
    // The result card (litres, accuracy, pay), shown resultShowTime seconds
    // after each refuelling ends; optional.
    eng::Ref<eng::GameObject> resultGO;
    eng::Ref<eng::ui::Text> resultText;
    float resultShowTime = 2.5f;
    // The panel's title; optional. After `fastHintAfter` seconds of filling
    // at the plain speed in one refuelling it says `fastHint` instead,
    // highlighted, until FAST is used (new players held FILL alone through
    // whole fills).
    eng::Ref<eng::ui::Text> titleText;
    std::string fastHint;
    glm::vec4 fastHintColour{1.f, 0.8f, 0.1f, 1.f};
    float fastHintAfter = 1.f;

    void Begin();
    // The fill control: true while held, false on release.
    void Fill(bool value);
    void End();
    void CalculateAccuracy() {}

    void update() override;
    void late_update() override;

  private:
    void show_result(float litres);
    eng::Routine hide_result_after(float seconds, uint64_t shown);
    uint64_t m_result_shown = 0; // which showing the pending hide belongs to
    void show_fast_hint(bool on);
    float m_slow_seconds = 0.f; // filled at the plain speed in this refuelling
    bool m_fast_used = false;   // FAST was held in this refuelling
    bool m_hint_shown = false;
    std::string m_title; // the title's own words and colour, while the hint shows
    glm::vec4 m_title_colour{1.f};
    void write_labels();
    void set_needles(float target, float fuel);
    void set_sound(bool on);
};

} // namespace game
