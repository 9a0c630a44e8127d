// The power-cut level (level 10). At night the station lights flicker after
// `timeToFlicker` seconds and go out `deactiveLight` seconds later; 2 seconds
// after the blackout the first objective shows and the first power box can
// be used. Each restored box reports UpdateData, which opens the next box and
// closes the previous one; the report after box `totalMission` completes the
// level. Leaving the level brings back the day sky and the sun.
#pragma once
#include <string>
#include <vector>

#include "engine/graphics/light.h"
#include "engine/graphics/sky.h"
#include "engine/object.h"
#include "engine/physics/collider.h"
#include "engine/routine.h"
#include "engine/ui/button.h"
#include "game/gameplay/ilevels.h"
#include "game/hud/level_progress.h"

namespace game {

class LightFlickers;

class LightGone : public eng::Component, public ILevels, public LevelProgress {
  public:
    eng::SkySettings skyBoxNight = eng::SkySettings::night();
    eng::SkySettings daySkybox = eng::SkySettings::day();
    eng::Ref<eng::GameObject> playerPosition;
    eng::Ref<eng::Light> mainLight;
    std::vector<std::string> objective;
    eng::Ref<LightFlickers> lightFlickers;
    float timeToFlicker = 0.f;
    float deactiveLight = 0.f;
    eng::Ref<eng::ui::Button> ok;
    int totalMission = 0;
    int missionCOunt = 0;
    bool lightRestored = false;
    std::vector<eng::Ref<eng::Collider>> lightLevelData;
    std::vector<eng::Ref<eng::GameObject>> objects;

    void UpdateData() override;
    void ActiveMainCamera(bool value) override;
    void UiAnims() override {}
    void OnBeginDrag() override {}
    void OnDragEnd() override {}

    void Controls(bool value);
    void SetIntensity(float intensity);
    // Power boxes restored of those to restore, from the blackout on.
    std::string progress_text() const override;

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void start() override;

  private:
    eng::Routine startFlickring();
    void enableObjective();
    void Next_Mission_Object();
    bool m_blackout = false;
    int m_restored = 0;
};

} // namespace game
