// The interface of every level scenario. Equipment and characters report a
// finished step with UpdateData(); the scenario decides when the level is won.
// A scenario is a component that also derives from ILevels:
//
//   class Level_1 : public eng::Component, public game::ILevels { ... };
#pragma once

namespace game {

class ILevels {
  public:
    virtual ~ILevels() = default;
    virtual void UpdateData() = 0;
    virtual void ActiveMainCamera(bool value) = 0;
    virtual void UiAnims() = 0;
    virtual void OnBeginDrag() = 0;
    virtual void OnDragEnd() = 0;
};

} // namespace game
