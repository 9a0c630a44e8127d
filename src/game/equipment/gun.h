// The gun: lying in the scene it is an interactable; picking it up enables
// the shooter on the player (Gun_Shot), which shows the gun in the hand and
// fires on the fire button (virtual key M) with a flash, a sound and a recoil.
// A shot cools down for 0.4 seconds (the gun reloads: its sign shows, and a
// press meanwhile says it did not fire); from the fourth shot on every shot
// is reported to the level.
#pragma once
#include "engine/audio/source.h"
#include "engine/graphics/particles.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/player/interactable.h"

namespace game {

class Gun_Shot : public eng::Component {
  public:
    eng::Ref<eng::GameObject> gun; // the gun in the hand
    eng::Ref<eng::ParticleSystem> shot_Flash;
    bool shot = false; // a shot is cooling down
    eng::Ref<eng::audio::AudioSource> shot_Sound;
    int shotCount = 0;
    eng::Ref<eng::GameObject> reloadSign; // shown while a shot cools down; optional

    void Shoot();
    eng::Routine shootwait();

    void on_enable() override;
    void on_disable() override;
    void update() override;
};

class Gun : public eng::Component, public IInteractable {
  public:
    eng::Ref<Gun_Shot> Shot;
    eng::Ref<eng::Component> outline;
    eng::Ref<eng::GameObject> HudNav; // optional

    bool IsReady() override { return true; }
    void OnFocus() override;
    void OnUnFocus() override;
    void Interact() override;

    void start() override;
};

} // namespace game
