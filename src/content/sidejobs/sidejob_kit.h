// The side jobs' shared parts of the gameplay scene, built once by the scene
// extra build_sidejobs for the levels that need them (car wash, litter,
// power cut, night shift, robbers): the player's tools (spray bottle and
// washer, the bin in the hand, the light restorer, the gun, a torch for the
// night), the HUD's spray, wash and restore widgets, and the HUD's restore and
// fire buttons wired to their virtual keys. Each level's count ("Litter left
// 3") is its scenario's progress_text, shown by the HUD's objective tracker.
//
// Level builders reach them with sidejob_kit(refs).
#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "content/gameplay_scene_refs.h"
#include "engine/graphics/light.h"
#include "engine/object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {
class FPSWasher;
class LightRestorer;
class Gun_Shot;
} // namespace game

namespace content {

// Keeps a tool component enabled exactly while this object (its HUD button)
// is shown: the washer works only in the washing stage, also from the
// desktop key.
class ToolWhileShown : public eng::Component {
  public:
    eng::Ref<eng::Component> tool;
    void on_enable() override;
    void on_disable() override;
};

// Turns the player toward `toward` when its level starts (the scenarios
// place the player without turning it).
class FacePlayerOnStart : public eng::Component {
  public:
    glm::vec3 toward{0.f};
    void start() override;
};

// Turns the player's body and view toward a point.
void face_player(glm::vec3 toward);

// A torch on the player's view: lit while the sky is night.
class NightTorch : public eng::Component {
  public:
    eng::Ref<eng::Light> light;
    void late_update() override;
};

class SideJobKit : public eng::Component {
  public:
    eng::Ref<eng::GameObject> hand;         // the player's hand (held tools go under it)
    eng::Ref<eng::GameObject> bottleInHand; // Player.paintBotel
    eng::Ref<eng::GameObject> binInHand;    // Player.Bin
    eng::Ref<eng::GameObject> gunInHand;    // Gun_Shot.gun
    eng::Ref<game::FPSWasher> washer;
    eng::Ref<game::LightRestorer> restorer;
    eng::Ref<game::Gun_Shot> shooter;
    eng::Ref<eng::GameObject> sprayGroup; // HUD: spray button, wash slider and percentage
    eng::Ref<eng::ui::Slider> washSlider;
    eng::Ref<eng::ui::Text> washPercent;
    eng::Ref<eng::ui::Slider> restoreSlider;
    eng::Ref<eng::ui::Text> restorePercent;
};

// The scene extra (after build_station: it needs the player and the HUD).
void build_sidejobs(GameplaySceneRefs& refs);

// The kit built by build_sidejobs (nullptr when it was not built).
SideJobKit* sidejob_kit(const GameplaySceneRefs& refs);

// A short message on the HUD's message box.
void hud_message(const std::string& text);

} // namespace content
