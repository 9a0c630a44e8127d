// Seams through which later parts of the game plug into the HUD without the
// HUD depending on them. Each is set by the part that provides it (usually in
// its awake); while one is unset the HUD uses the plain fallback noted here.
#pragma once
#include <functional>

#include "engine/ref.h"
#include "engine/routine.h"

namespace game {

class MarketUI;

struct HudHooks {
    // The loading screen's AsynchronousLoad routine (started on the HUD).
    // Unset: the scene is loaded at the end of the frame, without a screen.
    static inline std::function<eng::Routine(int sceneIndex)> AsynchronousLoad;
    // The market controller's tab highlight (MarketUI::Active_Selected).
    // Unset: no highlight.
    static inline std::function<void(MarketUI& market, int index)> Active_Selected;
};

} // namespace game
