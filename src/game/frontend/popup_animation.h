// The one popup routine both menu controllers use: show the popup, play a
// named state of its animation controller, wait the length of the clip of
// that name, and hide the popup when closing.
#pragma once
#include <string>

#include "engine/animation/animator.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace game {

// Waits on the game clock; an animator that runs on real time (menus that
// animate behind a pause) waits on real time too, so a popup closed while
// the game is paused still goes away.
eng::Routine OpenClosePopupWIthAnim(bool show, eng::Ref<eng::anim::Animator> myAnim, std::string state);

// Plays the click of a menu button, when the sound manager is there.
void PlayButtonSound();

} // namespace game
