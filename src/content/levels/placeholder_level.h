// The scenario of a level whose real scenario has not been built yet: its
// objective pop-up says so, and the level completes when UpdateData is
// called, which the pop-up's OK button does, so every level can be played
// through to the next.
#pragma once
#include <string>

#include "engine/object.h"
#include "engine/ui/button.h"
#include "game/gameplay/ilevels.h"

namespace content {

class PlaceholderLevel : public eng::Component, public game::ILevels {
  public:
    int levelNumber = 0;
    std::string scenarioName;     // the scenario planned for this level
    eng::Ref<eng::ui::Button> ok; // the objective pop-up's OK button

    // The objective text shown for this level.
    std::string objective() const;

    void UpdateData() override;
    void ActiveMainCamera(bool) override {}
    void UiAnims() override {}
    void OnBeginDrag() override {}
    void OnDragEnd() override {}

    void start() override;
    void on_disable() override;

  private:
    int m_listener = 0;
    bool m_done = false;
};

} // namespace content
