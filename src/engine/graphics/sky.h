// The scene's sky and atmosphere, reached as world().service<eng::Sky>().
// A SkySettings value plays the part of a sky material: levels keep a day
// and a night one and hand either to Sky::set().
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/system.h"

namespace eng {

enum class SkyMode { Day, Night };

struct SkySettings {
    std::string name = "Day";
    SkyMode mode = SkyMode::Day;
    glm::vec3 zenith{0.30f, 0.52f, 0.86f};  // straight up
    glm::vec3 horizon{0.76f, 0.85f, 0.93f}; // at eye level
    glm::vec3 ground{0.42f, 0.40f, 0.37f};  // below the horizon
    glm::vec3 fog_colour{0.74f, 0.82f, 0.90f};
    float fog_density = 0.006f; // exponential-squared fog; 0 = none
    glm::vec3 ambient{0.42f, 0.45f, 0.50f};
    bool stars = false;

    static SkySettings day();
    static SkySettings night();
};

class Sky : public System {
  public:
    const SkySettings& settings() const { return m_settings; }
    void set(const SkySettings& s) { m_settings = s; }
    SkyMode mode() const { return m_settings.mode; }
    bool is_night() const { return m_settings.mode == SkyMode::Night; }

    // A new scene starts with the day sky.
    void on_scene_unload(Scene&) override { m_settings = SkySettings::day(); }

  private:
    SkySettings m_settings = SkySettings::day();
};

} // namespace eng
