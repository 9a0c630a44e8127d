// The oil change itself: once the can stands on the oil stand, using it
// pours the oil in over a few seconds, its share shown on the HUD ("Pouring
// oil 40 %") and a gurgle heard; the empty can reports the step to the level.
// Its object is switched on by the stand once the can is in place, and off
// once the oil is in.
#pragma once
#include <string>

#include "engine/audio/source.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "game/player/interactable.h"

namespace game {

class OilPour : public eng::Component, public IInteractable {
  public:
    float seconds = 3.f;
    eng::Ref<eng::ui::Text> progress;        // shown while pouring
    eng::Ref<eng::audio::AudioSource> sound; // plays while pouring
    eng::Ref<eng::GameObject> marker;        // points here until the oil is in
    eng::Ref<eng::GameObject> can;           // tips over while pouring (may be empty)
    std::string prompt = "The can is on the stand: press Use (E) on it to pour the oil in.";

    bool pouring() const { return m_pouring; }
    bool poured() const { return m_poured; }
    float share() const; // 0..1 of the pour

    void OnFocus() override {}
    void OnUnFocus() override {}
    void Interact() override;
    bool IsReady() override { return !m_pouring && !m_poured; }

    void on_enable() override;
    void update() override;

  private:
    bool m_pouring = false;
    bool m_poured = false;
    float m_elapsed = 0.f;
};

} // namespace game
