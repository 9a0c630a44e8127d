// The robbers level (level 12): a chain of stages, each opened by its own
// cut-scene object, footprint trail and objective. The gun advances the
// stages: picking it up reports UpdateData, and so does every shot from the
// fourth on. The report that finds every stage done completes the level 7
// seconds later, so that the last cut-scene can play out.
#pragma once
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/button.h"
#include "game/gameplay/ilevels.h"
#include "game/hud/level_progress.h"

namespace game {

class Gun_Shot;

class Robber;

class Robbers_Levels : public eng::Component, public ILevels, public LevelProgress {
  public:
    eng::Ref<eng::GameObject> playerPosition;
    std::vector<eng::Ref<eng::GameObject>> cutScenes;
    std::vector<eng::Ref<eng::GameObject>> footPrints;
    std::vector<std::string> objectives;
    int countMission = 0;
    bool robbersLevel = false;
    eng::Ref<eng::ui::Button> ok;
    int totalMissions = 0;

    void UpdateData() override;
    void ActiveMainCamera(bool) override {}
    void UiAnims() override {}
    void OnBeginDrag() override {}
    void OnDragEnd() override {}

    void Controls(bool value);
    void GunButton(bool value);
    // The completion wait has started.
    bool completing() const { return m_completing; }
    // The robbers not yet driven off.
    std::string progress_text() const override;

    void start() override;

  private:
    eng::Routine completion();
    bool m_completing = false;
    mutable std::vector<eng::Ref<Robber>> m_robbers;
    mutable bool m_robbers_found = false;
    mutable eng::Ref<Gun_Shot> m_shooter;
};

} // namespace game
