// Animation states of the front end's panels and popups, authored as
// animation controllers: each state is a clip of the given length that
// slides, scales or fades the panel from its resting place. Every animator
// also has a resting state "Idle" (length 0), its default.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/animator.h"
#include "engine/object.h"

namespace content::frontend {

struct PanelMove {
    std::string name;
    float length = 0.3f;
    glm::vec2 from{0.f}; // offset from the resting place, canvas units
    glm::vec2 to{0.f};
    float scale_from = 1.f, scale_to = 1.f;
    float alpha_from = 1.f, alpha_to = 1.f;
};

// Clip lengths (seconds) of the popups' states.
inline constexpr float kPopupOpen = 0.25f, kPopupClose = 0.2f;
// Clip length of a panel slide.
inline constexpr float kSlide = 0.35f;

// An animator on `panel` with the given states.
eng::anim::Animator& animate(eng::GameObject& panel, const std::vector<PanelMove>& states,
                             bool unscaled = false);
// A popup that grows and fades in ("Open") and shrinks and fades out ("Close").
eng::anim::Animator& animate_popup(eng::GameObject& popup, bool unscaled = false);

} // namespace content::frontend
