// Lights of the power cut. LightFlicker makes one light waver between its
// base intensity and the base minus `flickerIntensity`. LightFlickers blinks
// the station's lights: while `startFlickring` is set, every cycle switches
// them off for 0.1-0.3 seconds and on again for 0.1-0.3 seconds, each time
// with a new random intensity in 0.6..1.
#pragma once
#include <vector>

#include "engine/graphics/light.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace game {

class LightFlicker : public eng::Component {
  public:
    bool flicker = true;
    float flickerIntensity = 0.5f;
    float baseIntensity = 0.f; // the light's intensity when created
    eng::Ref<eng::Light> lightComp;

    void awake() override;
    void update() override;
};

class LightFlickers : public eng::Component {
  public:
    std::vector<eng::Ref<eng::Light>> allLights;
    bool flickers = false; // a blink cycle is running
    float timeDelay = 0.f; // the last random delay
    bool startFlickring = false;

    eng::Routine flickering();
    void Light_Data(bool value);
    void Deactive_Lights(bool value, int i);
    void Core_Light_Deactive(bool value);
    void GiveIntenstity(float intensity, int num);

    void update() override;
};

} // namespace game
