// A lamp that is bright at night and dim by day: it sets the intensity of the
// light on its object from the scene's sky (eng::Sky, day when there is none).
// It sets it only when it is enabled and when the sky turns from day to night
// or back, so whatever dims or flickers the light meanwhile keeps control.
#pragma once
#include <optional>

#include "engine/object.h"

namespace game {

class DayNightLight : public eng::Component {
  public:
    DayNightLight() = default;
    DayNightLight(float day, float night) : dayIntensity(day), nightIntensity(night) {}
    float dayIntensity = 0.f;
    float nightIntensity = 1.f;

    void on_enable() override;
    void late_update() override;

  private:
    void apply(bool night);
    std::optional<bool> m_night; // the sky last applied
};

} // namespace game
