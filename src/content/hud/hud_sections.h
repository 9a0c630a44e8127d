// The sections of the gameplay HUD, built in this order under the "HUD" root by
// build_gameplay_hud: the order is the children's order, so it is also the
// drawing order (later sections draw over earlier ones).
#pragma once
#include <functional>
#include <string>

#include "content/gameplay_scene_refs.h"
#include "content/ui_kit.h"
#include "engine/ref.h"

namespace game {
class UIBinding;
}

namespace content::hud {

// A button action that calls into the HUD binding while it is alive.
template <class F> std::function<void()> on(eng::Ref<game::UIBinding> hud, F f) {
    return [hud, f] {
        if (hud) f(*hud);
    };
}

// Deactivates obj and returns it.
eng::GameObject& hidden(eng::GameObject& obj);

// A panel with one centred "Text" label that hides itself `seconds` after it is shown.
eng::GameObject& notice(std::string name, eng::GameObject& parent, std::string text, ui::Place at,
                        float seconds);

// "controls": look pad, joystick, interact and the situational action buttons.
void build_controls(eng::GameObject& root, game::UIBinding& ui, GameplaySceneRefs& refs);
// "gameplay": cash, fuel gauge, pause button, task captions.
void build_gameplay_layer(eng::GameObject& root, game::UIBinding& ui);
// "shared": messages, alerts and the earned-cash badge, shown over every other
// layer's content (and while the gameplay layer is hidden for a sale).
void build_shared_messages(eng::GameObject& root, game::UIBinding& ui);
// "objectivesPopUp" and "AdWatch_ObjectivePopUp".
void build_objective_popups(eng::GameObject& root, game::UIBinding& ui, GameplaySceneRefs& refs);
// "marketGO": the market screen's frame (pages, tabs, close); its contents come
// with the market (content/office/market_screen).
void build_market_frame(eng::GameObject& root, game::UIBinding& ui, GameplaySceneRefs& refs);
// "levelCompleted", "FailedLevel", "pausePanel", "cashRewardPopUp", "rateUsPopUp".
void build_result_panels(eng::GameObject& root, game::UIBinding& ui);

} // namespace content::hud
